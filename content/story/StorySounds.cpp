/*
 * Synthesizes the story's horn, door and pump sounds as mono sample buffers, so no recordings are
 * needed. Each public function passes a resource path and a maker to one shared helper, which
 * registers the maker if the path is new and then loads the clip through the resource system.
 */
#include "content/story/StorySounds.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace cw::content::story {
namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

// Two detuned reeds a minor third apart, the way an air horn sounds, with soft ends.
std::unique_ptr<AudioClip> SynthesizeHorn() {
  // Multiplying before dividing keeps the length whole: 22050 * 7 / 10 is 15435 samples, or 0.7
  // seconds.
  const int count = kRate * 7 / 10;
  std::vector<float> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Rises over the first 0.03 seconds and falls over the last 0.08, so at 0.66 seconds the level
    // is half. Without the ramps the clip would click at its ends.
    const float envelope = std::fmin(1.0f, t / 0.03f) * std::fmin(1.0f, (0.7f - t) / 0.08f);
    float sound = 0.0f;
    for (const float f : {311.0f, 370.0f}) {
      // Odd harmonics weighted by 1/h add up to at most 1.53 per reed; two reeds times 0.28 stay
      // below 0.86, so nothing clips.
      for (int h = 1; h <= 5; h += 2) sound += std::sin(kTwoPi * f * h * t) / static_cast<float>(h);
    }
    samples[static_cast<size_t>(i)] = 0.28f * envelope * sound;
  }
  return AudioClip::Create("Sounds/StoryHorn", std::move(samples), 1, kRate);
}

// A pneumatic door: a burst of filtered noise that fades, then a soft thud.
std::unique_ptr<AudioClip> SynthesizeDoor() {
  const int count = kRate * 9 / 10;
  std::vector<float> samples(static_cast<size_t>(count));
  // The fixed seed makes the noise identical on every run. It must not be zero, because these
  // shifts and xors would then yield zero forever.
  unsigned state = 0x2545F491u;
  float low = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float noise = static_cast<float>(state & 0xFFFF) / 32768.0f - 1.0f;
    // `low` trails the noise as a simple low-pass; subtracting it below leaves the airy upper
    // part.
    low += 0.25f * (noise - low);
    const float hiss = (noise - low) * std::exp(-t * 4.0f) * 0.5f;
    // Time is counted from 0.7 so the sine starts at zero and the thud enters without a jump.
    const float thud = t > 0.7f ? std::sin(kTwoPi * 70.0f * (t - 0.7f)) * std::exp(-(t - 0.7f) * 25.0f) * 0.6f : 0.0f;
    samples[static_cast<size_t>(i)] = hiss + thud;
  }
  return AudioClip::Create("Sounds/StoryDoor", std::move(samples), 1, kRate);
}

// The pump's meter: a short bright tick, two partials dying fast.
std::unique_ptr<AudioClip> SynthesizePumpTick() {
  // About an eighth of a second; by then the decay has reached e^-7.5, under a thousandth, so no
  // fade-out is needed.
  const int count = kRate / 8;
  std::vector<float> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    samples[static_cast<size_t>(i)] =
        0.35f * std::exp(-t * 60.0f) * (std::sin(kTwoPi * 1800.0f * t) + 0.5f * std::sin(kTwoPi * 2700.0f * t));
  }
  return AudioClip::Create("Sounds/StoryPumpTick", std::move(samples), 1, kRate);
}

// The path given here should match the name inside the maker, as each is written out separately.
AudioClip* Cached(const std::string& path, std::unique_ptr<AudioClip> (*make)()) {
  if (!Resources::Has(path)) Resources::Register(path, [make] { return make(); });
  return Resources::Load<AudioClip>(path);
}

}  // namespace

AudioClip* HornClip() { return Cached("Sounds/StoryHorn", SynthesizeHorn); }
AudioClip* DoorClip() { return Cached("Sounds/StoryDoor", SynthesizeDoor); }
AudioClip* PumpTickClip() { return Cached("Sounds/StoryPumpTick", SynthesizePumpTick); }

}  // namespace cw::content::story
