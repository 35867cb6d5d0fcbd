#include "content/vehicle/VehicleSounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace cw::content {
namespace {

constexpr int kRate = 22050;

std::vector<float> Noise(float seconds, std::uint32_t seed) {
  RandomGenerator random(seed);
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (float& s : samples) s = random.Range(-1.0f, 1.0f);
  return samples;
}

// One-pole low-pass at `hz`, in place.
void LowPass(std::vector<float>& samples, float hz) {
  const float a = 1.0f - std::exp(-2.0f * Mathf::PI * hz / kRate);
  float y = 0.0f;
  for (float& s : samples) {
    y += a * (s - y);
    s = y;
  }
}

// Removes what lies below `hz` (the low-pass residue), in place.
void HighPass(std::vector<float>& samples, float hz) {
  std::vector<float> low = samples;
  LowPass(low, hz);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] -= low[i];
}

void Normalize(std::vector<float>& samples, float peak) {
  float most = 0.0f;
  for (float s : samples) most = Mathf::Max(most, Mathf::Abs(s));
  if (most <= 0.0f) return;
  for (float& s : samples) s *= peak / most;
}

// Fades the first and last few milliseconds so a loop has no click at its seam.
void SealLoop(std::vector<float>& samples) {
  const size_t fade = Mathf::Min(static_cast<int>(samples.size() / 4), kRate / 100);
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

std::unique_ptr<AudioClip> Make(std::string_view name, std::vector<float> samples) {
  return AudioClip::Create(name, std::move(samples), 1, kRate);
}

}  // namespace

std::unique_ptr<AudioClip> SynthesizeSkidAsphalt() {
  std::vector<float> s = Noise(1.0f, 11);
  HighPass(s, 900.0f);
  LowPass(s, 4000.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // A tone near 1.1 kHz wavering by a few hertz four times a second (a whole number of times a loop).
    const float hz = 1100.0f + 40.0f * std::sin(2.0f * Mathf::PI * 4.0f * t);
    s[i] = 0.5f * s[i] + 0.5f * std::sin(2.0f * Mathf::PI * hz * t);
  }
  Normalize(s, 0.8f);
  SealLoop(s);
  return Make("Skid Asphalt", std::move(s));
}

std::unique_ptr<AudioClip> SynthesizeSkidOffroad() {
  std::vector<float> s = Noise(1.0f, 23);
  LowPass(s, 600.0f);
  std::vector<float> grit = Noise(1.0f, 29);
  HighPass(grit, 2500.0f);
  for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] + 0.15f * grit[i] * grit[i] * grit[i];
  Normalize(s, 0.7f);
  SealLoop(s);
  return Make("Skid Offroad", std::move(s));
}

std::unique_ptr<AudioClip> SynthesizeBump() {
  std::vector<float> s = Noise(0.18f, 31);
  LowPass(s, 250.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = (s[i] + 0.6f * std::sin(2.0f * Mathf::PI * 70.0f * t)) * std::exp(-t * 25.0f);
  }
  Normalize(s, 0.9f);
  return Make("Bump", std::move(s));
}

std::unique_ptr<AudioClip> SynthesizeWheelDeflate() {
  std::vector<float> s = Noise(0.9f, 37);
  HighPass(s, 2000.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] *= Mathf::Min(1.0f, t * 100.0f) * std::exp(-t * 3.5f);
  }
  Normalize(s, 0.8f);
  return Make("Wheel Deflate", std::move(s));
}

std::unique_ptr<AudioClip> SynthesizeWheelInflate() {
  std::vector<float> s = Noise(0.7f, 41);
  HighPass(s, 1500.0f);
  const float length = 0.7f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] *= (t / length) * Mathf::Min(1.0f, (length - t) * 50.0f);
  }
  Normalize(s, 0.7f);
  return Make("Wheel Inflate", std::move(s));
}

std::unique_ptr<AudioClip> SynthesizeWheelFlat() {
  std::vector<float> s = Noise(0.5f, 43);
  LowPass(s, 180.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = std::fmod(static_cast<float>(i) / kRate, 0.25f);
    s[i] *= std::exp(-t * 30.0f);
  }
  Normalize(s, 0.8f);
  SealLoop(s);
  return Make("Wheel Flat", std::move(s));
}

void RegisterVehicleSounds() {
  Resources::Register(std::string(kSkidAsphaltClipPath), [] { return SynthesizeSkidAsphalt(); });
  Resources::Register(std::string(kSkidOffroadClipPath), [] { return SynthesizeSkidOffroad(); });
  Resources::Register(std::string(kBumpClipPath), [] { return SynthesizeBump(); });
  Resources::Register(std::string(kWheelDeflateClipPath), [] { return SynthesizeWheelDeflate(); });
  Resources::Register(std::string(kWheelInflateClipPath), [] { return SynthesizeWheelInflate(); });
  Resources::Register(std::string(kWheelFlatClipPath), [] { return SynthesizeWheelFlat(); });
}

}  // namespace cw::content
