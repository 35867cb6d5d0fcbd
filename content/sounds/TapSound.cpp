/*
 * Computes the tap sample by sample as a pitched tone plus a burst of noise, and registers that
 * synthesis as a resource unless the path is already taken.
 */
#include "content/sounds/TapSound.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {
namespace {

constexpr int kRate = 22050;
constexpr float kLength = 0.09f;  // seconds

}  // namespace

std::unique_ptr<AudioClip> SynthesizeTapSound() {
  // A tone falling from 1.5 to 0.9 kHz under a fast decay, and a click of noise at its start.
  std::vector<float> samples(static_cast<size_t>(kLength * kRate), 0.0f);
  // A fixed seed makes the click identical on each synthesis.
  unsigned noise = 22222u;
  float phase = 0.0f;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hz = 900.0f + 600.0f * std::exp(-t * 60.0f);
    // Phase is accumulated because the pitch moves; sin(2 * pi * hz * t) with a changing hz would
    // sweep wrongly.
    phase += 2.0f * Mathf::PI * hz / kRate;
    const float tone = std::sin(phase) * std::exp(-t * 45.0f) * std::min(1.0f, t * 2000.0f);
    noise = noise * 1664525u + 1013904223u;
    // The shift leaves 23 bits, which a float holds exactly, scaled to -1 up to just under 1.
    const float white = static_cast<float>(noise >> 9) / static_cast<float>(1u << 23) * 2.0f - 1.0f;
    const float click = white * std::exp(-t * 400.0f);
    samples[i] = 0.45f * tone + 0.25f * click;
  }
  return AudioClip::Create("Tap", std::move(samples), 1, kRate);
}

void RegisterTapSound() {
  if (!Resources::Has(menus::kTapSoundPath)) {
    Resources::Register(std::string(menus::kTapSoundPath), [] { return SynthesizeTapSound(); });
  }
}

}  // namespace cw::content
