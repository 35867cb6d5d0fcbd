#include "content/vehicle/VehicleSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/StringUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::content {
namespace {

using Samples = std::vector<float>;

constexpr int kRate = kVehicleSoundRate;
constexpr float kTwoPi = 2.0f * Mathf::PI;
constexpr float kTop = 0.45f * kRate;  // highest frequency a clip carries

int Count(float seconds) { return static_cast<int>(seconds * kRate + 0.5f); }
float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

// ---------------------------------------------------------------- building blocks

Samples Noise(size_t count, std::uint32_t seed) {
  RandomGenerator random(seed);
  Samples samples(count);
  for (float& s : samples) s = random.Range(-1.0f, 1.0f);
  return samples;
}

float PoleFor(float hz) { return 1.0f - std::exp(-kTwoPi * Mathf::Min(hz, kTop) / kRate); }

// One-pole low-pass at `hz`, in place (a one-shot: starts from silence).
void LowPass(Samples& samples, float hz) {
  const float a = PoleFor(hz);
  float y = 0.0f;
  for (float& s : samples) {
    y += a * (s - y);
    s = y;
  }
}

// The same filter on a loop: a first pass over the loop settles the filter as if the loop had
// been playing for ever, so the output runs on across the seam.
void LoopLowPass(Samples& samples, float hz) {
  const float a = PoleFor(hz);
  float y = 0.0f;
  for (float s : samples) y += a * (s - y);
  for (float& s : samples) {
    y += a * (s - y);
    s = y;
  }
}

// Removes what lies below `hz` (the low-pass residue), in place.
void HighPass(Samples& samples, float hz, bool loop) {
  Samples low = samples;
  if (loop) {
    LoopLowPass(low, hz);
  } else {
    LowPass(low, hz);
  }
  for (size_t i = 0; i < samples.size(); ++i) samples[i] -= low[i];
}

void Normalize(Samples& samples, float peak) {
  float most = 0.0f;
  for (float s : samples) most = Mathf::Max(most, Mathf::Abs(s));
  if (most <= 0.0f) return;
  for (float& s : samples) s *= peak / most;
}

// Ends a one-shot softly over its last `seconds`.
void FadeOut(Samples& samples, float seconds) {
  const size_t fade = std::min(samples.size(), static_cast<size_t>(Count(seconds)));
  for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// A decaying sine starting at sample `start` (fractional). On a loop the tail wraps round.
void AddRing(Samples& samples, double start, float hz, float decay, float gain, bool loop) {
  if (samples.empty() || hz >= kTop) return;
  const size_t n = samples.size();
  const auto length = static_cast<double>(n);
  if (loop) start = std::fmod(std::fmod(start, length) + length, length);
  if (start < 0.0) start = 0.0;
  const auto first = static_cast<size_t>(std::floor(start));
  const float offset = static_cast<float>(start - std::floor(start));
  const size_t ringLength = std::min(n, static_cast<size_t>(7.0f / decay * kRate) + 1);
  for (size_t j = 0; j < ringLength; ++j) {
    size_t index = first + j;
    if (index >= n) {
      if (!loop) break;
      index %= n;
    }
    const float t = (static_cast<float>(j) - offset) / kRate;
    if (t < 0.0f) continue;
    samples[index] += gain * std::exp(-decay * t) * std::sin(kTwoPi * hz * t);
  }
}

// ---------------------------------------------------------------- kept samples

// The samples of each clip, made on first use and kept for the run.
const Samples& Kept(std::string_view key, const std::function<Samples()>& build) {
  static std::mutex mutex;
  static std::map<std::string, Samples, std::less<>> kept;
  std::lock_guard lock(mutex);
  auto found = kept.find(key);
  if (found == kept.end()) found = kept.emplace(std::string(key), build()).first;
  return found->second;
}

std::string_view LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<AudioClip> Make(std::string_view path, const std::function<Samples()>& build) {
  return AudioClip::Create(LastPart(path), Kept(path, build), 1, kRate);
}

// ---------------------------------------------------------------- engines

struct VoiceFigures {
  std::string_view name;
  int cylinders;
  float wantedRPM;  // the recorded speed is the nearest with a whole number of samples a cycle
  float idleRPM, maxRPM;
  float knockHz, knockDecay, knockGain;  // combustion clatter rung by every firing (Hz, 1/s, 0..1)
  float bodyHz;                          // resonance of exhaust and block over the harmonics
  float brightnessHz;                    // where the harmonics roll off at full load
  float unevenness;                      // weight of the half orders: cylinders that differ
  float roughness;                       // firing-to-firing spread of strength
  float noise;                           // combustion noise
  float crankRPM, crankSeconds, starterHz;  // the start-up: cranking speed and time, starter whine
  std::uint32_t seed;
};

constexpr VoiceFigures kVoices[kEngineVoiceCount] = {
    {.name = "City Bus Diesel", .cylinders = 6, .wantedRPM = 1150.0f, .idleRPM = 600.0f, .maxRPM = 2300.0f,
     .knockHz = 950.0f, .knockDecay = 70.0f, .knockGain = 0.9f, .bodyHz = 130.0f, .brightnessHz = 700.0f,
     .unevenness = 0.25f, .roughness = 0.25f, .noise = 0.35f,
     .crankRPM = 160.0f, .crankSeconds = 0.75f, .starterHz = 520.0f, .seed = 101},
    {.name = "Coach Diesel", .cylinders = 6, .wantedRPM = 1050.0f, .idleRPM = 600.0f, .maxRPM = 2200.0f,
     .knockHz = 700.0f, .knockDecay = 55.0f, .knockGain = 0.8f, .bodyHz = 95.0f, .brightnessHz = 560.0f,
     .unevenness = 0.3f, .roughness = 0.2f, .noise = 0.3f,
     .crankRPM = 140.0f, .crankSeconds = 0.8f, .starterHz = 430.0f, .seed = 202},
    {.name = "Small Petrol", .cylinders = 4, .wantedRPM = 3000.0f, .idleRPM = 800.0f, .maxRPM = 6500.0f,
     .knockHz = 3200.0f, .knockDecay = 220.0f, .knockGain = 0.15f, .bodyHz = 190.0f, .brightnessHz = 1800.0f,
     .unevenness = 0.08f, .roughness = 0.08f, .noise = 0.2f,
     .crankRPM = 260.0f, .crankSeconds = 0.55f, .starterHz = 900.0f, .seed = 303},
};

const VoiceFigures& Figures(EngineVoice voice) { return kVoices[static_cast<int>(voice)]; }

// Samples per engine cycle (two turns of a four-stroke) at the recorded speed.
int CycleSamples(const VoiceFigures& v) { return static_cast<int>(std::lround(120.0f * kRate / v.wantedRPM)); }

// How a loop is played: the engine speed at which it is heard most, and the load.
struct LoopStyle {
  float rpmShare;  // of the maximum; below 0 means idle
  float load;
  bool off;
};

LoopStyle StyleOf(EngineClip clip) {
  switch (clip) {
    case EngineClip::Idle: return {-1.0f, 0.35f, false};
    case EngineClip::Low: return {0.35f, 0.7f, false};
    case EngineClip::Medium: return {0.6f, 0.85f, false};
    case EngineClip::High: return {0.9f, 1.0f, false};
    case EngineClip::LowOff: return {0.35f, 0.12f, true};
    case EngineClip::MediumOff: return {0.6f, 0.12f, true};
    case EngineClip::HighOff: return {0.9f, 0.12f, true};
    case EngineClip::Start: break;
  }
  return {-1.0f, 0.35f, false};
}

// Played at pitch = rpm / recorded rpm, a resonance moves with it; this factor puts it back
// where it belongs at the speed the loop is heard most.
float ResonanceScale(const VoiceFigures& v, const LoopStyle& style) {
  const float heard = style.rpmShare < 0.0f ? v.idleRPM : style.rpmShare * v.maxRPM;
  const float recorded = 120.0f * kRate / static_cast<float>(CycleSamples(v));
  return recorded / heard;
}

// One engine cycle of the harmonic part: every harmonic of the cycle frequency, the firing
// orders strong and the others weak, under the body resonance and a load-dependent roll-off.
Samples HarmonicCycle(const VoiceFigures& v, const LoopStyle& style) {
  const int period = CycleSamples(v);
  const float cycleHz = static_cast<float>(kRate) / static_cast<float>(period);
  const float scale = ResonanceScale(v, style);
  const float bright = v.brightnessHz * scale * (0.4f + 0.6f * style.load) * (style.off ? 0.6f : 1.0f);
  const float body = v.bodyHz * scale;
  RandomGenerator random(v.seed + 7);
  Samples cycle(static_cast<size_t>(period), 0.0f);
  for (int k = 1; k * cycleHz < Mathf::Min(kTop, bright * 6.0f); ++k) {
    const float hz = k * cycleHz;
    // Firing orders carry the sound; the other orders of a turn come from cylinders that
    // differ, the half orders (once every other turn) from single cylinders.
    const float weight = (k % v.cylinders == 0) ? 1.0f : (k % 2 == 0 ? v.unevenness : 0.6f * v.unevenness);
    const float rollOff = 1.0f / (1.0f + (hz / bright) * (hz / bright));
    const float resonance = 1.0f + 1.5f / (1.0f + ((hz - body) / (0.35f * body)) * ((hz - body) / (0.35f * body)));
    const float amplitude = weight * rollOff * resonance;
    const float phase = random.Range(0.0f, kTwoPi);
    for (int i = 0; i < period; ++i) {
      cycle[static_cast<size_t>(i)] += amplitude * std::sin(kTwoPi * k * static_cast<float>(i) / period + phase);
    }
  }
  Normalize(cycle, 1.0f);
  return cycle;
}

// A loop of whole engine cycles (about a second): harmonics swelling with each firing's
// strength, the combustion clatter rung per firing, and combustion noise gated by the firings.
Samples EngineLoop(EngineVoice voice, EngineClip clip) {
  const VoiceFigures& v = Figures(voice);
  const LoopStyle style = StyleOf(clip);
  const int period = CycleSamples(v);
  const int cycles = Mathf::Max(1, static_cast<int>(std::lround(static_cast<float>(kRate) / period)));
  const size_t n = static_cast<size_t>(period) * static_cast<size_t>(cycles);
  const int firings = cycles * v.cylinders;
  const double spacing = static_cast<double>(period) / v.cylinders;
  const float scale = ResonanceScale(v, style);
  RandomGenerator random(v.seed * 31u + static_cast<std::uint32_t>(clip));

  std::vector<float> strength(static_cast<size_t>(firings));
  std::vector<double> at(static_cast<size_t>(firings));
  const float spread = v.roughness * (style.off ? 0.5f : 1.0f) * (style.rpmShare < 0.0f ? 1.5f : 1.0f);
  for (int f = 0; f < firings; ++f) {
    strength[static_cast<size_t>(f)] = 1.0f + spread * random.Range(-1.0f, 1.0f);
    // Half an interval in, so the seam falls between firings.
    at[static_cast<size_t>(f)] = (f + 0.5) * spacing + random.Range(-0.02f, 0.02f) * spacing;
  }

  // Harmonics, their level eased from one firing's strength to the next (round the loop).
  const Samples cycle = HarmonicCycle(v, style);
  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    const double position = static_cast<double>(i) / spacing;
    const int f = static_cast<int>(position);
    const float x = static_cast<float>(position - f);
    const float ease = x * x * (3.0f - 2.0f * x);
    const float a = strength[static_cast<size_t>(f % firings)];
    const float b = strength[static_cast<size_t>((f + 1) % firings)];
    out[i] = cycle[i % static_cast<size_t>(period)] * (a + (b - a) * ease);
  }

  // Clatter.
  const float knock = v.knockGain * (style.off ? 0.25f : style.load);
  const float knockHz = Mathf::Min(v.knockHz * scale, kTop * 0.9f);
  for (int f = 0; f < firings; ++f) {
    const float s = strength[static_cast<size_t>(f)];
    AddRing(out, at[static_cast<size_t>(f)], knockHz * random.Range(0.95f, 1.05f), v.knockDecay * scale, knock * s,
            true);
  }

  // Combustion noise: a band of noise that flares at each firing and dies away.
  Samples noise = Noise(n, v.seed * 17u + static_cast<std::uint32_t>(clip));
  HighPass(noise, 250.0f * scale, true);
  LoopLowPass(noise, 3500.0f * scale * (style.off ? 0.5f : 1.0f));
  Normalize(noise, 1.0f);
  const float noiseGain = v.noise * (style.off ? 0.4f : (0.4f + 0.6f * style.load));
  const float gateDecay = 4.0f * static_cast<float>(kRate / spacing);  // gone by the next firing
  for (size_t i = 0; i < n; ++i) {
    const double position = static_cast<double>(i) / spacing - 0.5;
    const double last = std::floor(position);
    const auto since = static_cast<float>((position - last) * spacing / kRate);
    const int f = (static_cast<int>(last) + firings) % firings;
    const float gate = Mathf::Min(1.0f, since * 1000.0f) * std::exp(-gateDecay * since);  // a 1 ms attack
    out[i] += noiseGain * strength[static_cast<size_t>(f)] * gate * noise[i];
  }

  if (style.off) LoopLowPass(out, 1600.0f * scale);
  Normalize(out, style.off ? 0.6f : 0.8f);
  return out;
}

// Cranking on the starter (its whine rising and falling with each compression) until the
// engine catches, flares and settles to idle; the end fades while the idle loop takes over.
Samples EngineStart(EngineVoice voice) {
  const VoiceFigures& v = Figures(voice);
  const LoopStyle idle = StyleOf(EngineClip::Idle);
  const Samples cycle = HarmonicCycle(v, idle);
  const float scale = ResonanceScale(v, idle);
  const float flareRPM = 1.6f * v.idleRPM;
  const float length = v.crankSeconds + 0.9f;
  Samples out(static_cast<size_t>(Count(length)), 0.0f);
  Samples whine(out.size(), 0.0f);
  Samples engine(out.size(), 0.0f);
  RandomGenerator random(v.seed + 99);

  double cyclePhase = 0.0;  // engine cycles turned
  double starterPhase = 0.0;
  int lastEvent = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const double event = cyclePhase * v.cylinders;
    const float compression = static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * event));
    float rpm;
    if (t < v.crankSeconds) {
      rpm = v.crankRPM * (1.0f - 0.18f * compression) * Mathf::Min(1.0f, 0.4f + t * 6.0f);
    } else {
      const float after = t - v.crankSeconds;
      const float rise = Mathf::Min(1.0f, after / 0.25f);
      const float peak = v.crankRPM + (flareRPM - v.crankRPM) * rise * rise * (3.0f - 2.0f * rise);
      rpm = after < 0.25f ? peak : v.idleRPM + (flareRPM - v.idleRPM) * std::exp(-(after - 0.25f) / 0.3f);
    }
    cyclePhase += rpm / 120.0 / kRate;

    // The starter whines while it turns the engine and runs down as it lets go.
    const float starterLevel = t < v.crankSeconds ? Mathf::Min(1.0f, t * 20.0f)
                                                  : std::exp(-(t - v.crankSeconds) * 25.0f);
    const float starterHz = v.starterHz * (t < v.crankSeconds ? rpm / v.crankRPM : 1.0f + (t - v.crankSeconds) * 2.0f);
    starterPhase += starterHz / kRate;
    const double sp = kTwoPi * starterPhase;
    whine[i] = starterLevel * (std::sin(sp) + 0.5f * std::sin(2.0 * sp + 0.3) + 0.25f * std::sin(3.0 * sp + 1.1));

    // Running: the idle loop's cycle read at the engine's own speed.
    if (t >= v.crankSeconds) {
      const double c = cyclePhase - std::floor(cyclePhase);
      const double position = c * static_cast<double>(cycle.size());
      const auto a = static_cast<size_t>(position) % cycle.size();
      const size_t b = (a + 1) % cycle.size();
      const float x = static_cast<float>(position - std::floor(position));
      const float swell = Mathf::Min(1.0f, (t - v.crankSeconds) * 8.0f);
      engine[i] += swell * (cycle[a] + (cycle[b] - cycle[a]) * x);
    }

    // One event per cylinder per cycle: a compression puff while cranking, a firing after.
    const int now = static_cast<int>(cyclePhase * v.cylinders);
    if (now != lastEvent) {
      lastEvent = now;
      if (t < v.crankSeconds) {
        AddRing(engine, static_cast<double>(i), 90.0f * random.Range(0.9f, 1.1f), 25.0f, 0.35f, false);
      } else {
        const float s = 1.0f + v.roughness * random.Range(-1.0f, 1.0f);
        AddRing(engine, static_cast<double>(i), v.knockHz * scale, v.knockDecay * scale, v.knockGain * 0.6f * s, false);
      }
    }
  }
  Samples hiss = Noise(out.size(), v.seed + 5);
  LowPass(hiss, 2500.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = 0.35f * whine[i] + engine[i] + v.noise * 0.5f * hiss[i] * (0.3f + Mathf::Abs(engine[i]));
  }
  Normalize(out, 0.9f);
  FadeOut(out, 0.35f);
  return out;
}

constexpr std::string_view kEngineClipNames[kEngineClipCount] = {"Start",  "Idle",    "Low",        "Medium",
                                                                 "High",   "Low Off", "Medium Off", "High Off"};

// ---------------------------------------------------------------- shared vehicle sounds

// A gearbox clunk: a low knock of the selector, a metallic click, and for an air-shifted box
// a short puff of air.
Samples GearShift(float thudHz, float clickHz, bool air, std::uint32_t seed) {
  Samples out(static_cast<size_t>(Count(air ? 0.6f : 0.35f)), 0.0f);
  Samples body = Noise(out.size(), seed);
  LowPass(body, 400.0f);
  for (size_t i = 0; i < out.size(); ++i) out[i] = 2.0f * body[i] * std::exp(-TimeOf(i) * 40.0f);
  AddRing(out, 0.0, thudHz, 30.0f, 1.0f, false);
  AddRing(out, Count(0.006f), clickHz, 120.0f, 0.5f, false);
  AddRing(out, Count(0.013f), clickHz * 1.47f, 150.0f, 0.3f, false);
  if (air) {
    Samples puff = Noise(out.size(), seed + 1);
    HighPass(puff, 2000.0f, false);
    const float start = 0.08f;
    for (size_t i = 0; i < out.size(); ++i) {
      const float t = TimeOf(i) - start;
      if (t > 0.0f) out[i] += 0.8f * puff[i] * Mathf::Min(1.0f, t * 100.0f) * std::exp(-t * 9.0f);
    }
  }
  Normalize(out, 0.9f);
  FadeOut(out, 0.02f);
  return out;
}

// The straight-cut reverse gear: a whine with its mesh harmonics and a shaft-rate wobble.
Samples ReverseWhine() {
  Samples out = Noise(static_cast<size_t>(kRate), 51);
  LoopLowPass(out, 2000.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float wobble = 1.0f + 0.3f * std::sin(kTwoPi * 22.0f * t);
    const float tone = std::sin(kTwoPi * 1320.0f * t) + 0.35f * std::sin(kTwoPi * 2640.0f * t + 0.5f) +
                       0.15f * std::sin(kTwoPi * 3960.0f * t + 1.3f);
    out[i] = 0.15f * out[i] + wobble * tone;
  }
  Normalize(out, 0.7f);
  return out;
}

// Two seconds of rushing air: low and high bands of noise under slow gusts.
Samples Wind() {
  const size_t n = static_cast<size_t>(2 * kRate);
  Samples low = Noise(n, 61);
  HighPass(low, 80.0f, true);
  LoopLowPass(low, 700.0f);
  Samples high = Noise(n, 67);
  HighPass(high, 1500.0f, true);
  LoopLowPass(high, 4000.0f);
  Normalize(low, 1.0f);
  Normalize(high, 1.0f);
  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = TimeOf(i);
    const float gust = 1.0f + 0.35f * std::sin(kTwoPi * 0.5f * t) + 0.2f * std::sin(kTwoPi * 1.5f * t + 1.0f);
    out[i] = gust * (low[i] + 0.3f * high[i]);
  }
  Normalize(out, 0.8f);
  return out;
}

// A brake squeal wavering a little over a hiss of pad on disc.
Samples Brake() {
  Samples out = Noise(static_cast<size_t>(kRate), 71);
  HighPass(out, 3000.0f, true);
  Normalize(out, 1.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float phase = kTwoPi * 2480.0f * t + 2.5f * std::sin(kTwoPi * 6.0f * t);
    const float level = 0.7f + 0.3f * std::sin(kTwoPi * 3.0f * t);
    const float squeal = level * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
    out[i] = 0.5f * out[i] + squeal;
  }
  Normalize(out, 0.7f);
  return out;
}

struct CrashFigures {
  float seconds;
  int thuds;
  float thudHz;
  float metalHz;  // lowest of the panel's ringing partials
  float metalGain;
  float burstGain;
  std::uint32_t seed;
};

// A crash: a burst of noise, a few heavy thuds in the first quarter second, panels ringing at
// inharmonic partials, and a crackle of loose parts dying away.
Samples Crash(const CrashFigures& c) {
  const size_t n = static_cast<size_t>(Count(c.seconds));
  RandomGenerator random(c.seed);
  Samples out = Noise(n, c.seed + 1);
  LowPass(out, 5000.0f);
  for (size_t i = 0; i < n; ++i) out[i] *= c.burstGain * std::exp(-TimeOf(i) * 12.0f);

  Samples rumble = Noise(n, c.seed + 2);
  LowPass(rumble, 300.0f);
  Normalize(rumble, 1.0f);
  std::vector<float> hits(static_cast<size_t>(c.thuds));
  for (float& h : hits) h = random.Range(0.0f, 0.25f);
  hits[0] = 0.0f;
  std::sort(hits.begin(), hits.end());
  float gain = 1.0f;
  for (float h : hits) {
    AddRing(out, Count(h), c.thudHz * random.Range(0.8f, 1.2f), 18.0f, gain, false);
    for (size_t i = static_cast<size_t>(Count(h)); i < n; ++i) {
      out[i] += 0.8f * gain * rumble[i] * std::exp(-(TimeOf(i) - h) * 20.0f);
    }
    constexpr float kPartials[] = {1.0f, 1.59f, 2.14f, 2.83f, 3.5f, 4.7f};
    for (float p : kPartials) {
      AddRing(out, Count(h), c.metalHz * p * random.Range(0.97f, 1.03f), random.Range(4.0f, 9.0f),
              c.metalGain * gain * random.Range(0.2f, 0.6f), false);
    }
    gain *= 0.7f;
  }

  Samples crackle(n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    const float chance = 0.004f * std::exp(-TimeOf(i) * 3.0f);
    if (random.value() < chance) crackle[i] = random.Range(-1.0f, 1.0f);
  }
  HighPass(crackle, 1200.0f, false);
  Samples rattle = crackle;
  LowPass(rattle, 6000.0f);
  for (size_t i = 0; i < n; ++i) out[i] += 4.0f * rattle[i];

  Normalize(out, 0.95f);
  FadeOut(out, 0.1f);
  return out;
}

// The turbocharger's whistle (the source plays it two to three times higher, high-passed).
Samples Turbo() {
  Samples out = Noise(static_cast<size_t>(kRate), 81);
  HighPass(out, 2500.0f, true);
  LoopLowPass(out, 6000.0f);
  Normalize(out, 1.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    out[i] = 0.25f * out[i] + std::sin(kTwoPi * 3500.0f * t) + 0.2f * std::sin(kTwoPi * 7000.0f * t + 0.7f);
  }
  Normalize(out, 0.6f);
  return out;
}

// Nitrous rushing through the jets: a bright hiss over a faint rumble.
Samples Nitrous() {
  const size_t n = static_cast<size_t>(kRate);
  Samples hiss = Noise(n, 91);
  HighPass(hiss, 1200.0f, true);
  LoopLowPass(hiss, 7000.0f);
  Samples rumble = Noise(n, 97);
  LoopLowPass(rumble, 200.0f);
  Normalize(hiss, 1.0f);
  Normalize(rumble, 1.0f);
  for (size_t i = 0; i < n; ++i) hiss[i] += 0.3f * rumble[i];
  Normalize(hiss, 0.7f);
  return hiss;
}

// The blow-off valve venting boost; the flutter kind chatters as it closes.
Samples BlowOff(bool flutter) {
  Samples out = Noise(static_cast<size_t>(Count(0.7f)), flutter ? 103 : 107);
  HighPass(out, 800.0f, false);
  LowPass(out, 5000.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    float level = Mathf::Min(1.0f, t * 250.0f) * std::exp(-t * 5.0f);
    if (flutter) {
      const float chatter = 0.5f + 0.5f * std::cos(kTwoPi * 16.0f * t);
      level *= 1.0f - Mathf::Min(1.0f, t * 3.0f) * (1.0f - chatter * chatter);
    }
    out[i] *= level;
  }
  Normalize(out, 0.8f);
  FadeOut(out, 0.05f);
  return out;
}

// An exhaust back-fire: a low pop with a crack of noise.
Samples ExhaustPop(float hz, std::uint32_t seed) {
  Samples out = Noise(static_cast<size_t>(Count(0.25f)), seed);
  LowPass(out, 2000.0f);
  for (size_t i = 0; i < out.size(); ++i) out[i] *= 1.5f * std::exp(-TimeOf(i) * 40.0f);
  AddRing(out, 0.0, hz, 25.0f, 1.0f, false);
  Normalize(out, 0.9f);
  FadeOut(out, 0.02f);
  return out;
}

// The indicator relay's click.
Samples IndicatorTick() {
  Samples out = Noise(static_cast<size_t>(Count(0.06f)), 111);
  for (size_t i = 0; i < out.size(); ++i) out[i] *= 0.6f * std::exp(-TimeOf(i) * 900.0f);
  AddRing(out, 0.0, 2800.0f, 250.0f, 1.0f, false);
  AddRing(out, Count(0.001f), 5200.0f, 400.0f, 0.5f, false);
  Normalize(out, 0.6f);
  FadeOut(out, 0.005f);
  return out;
}

// ---------------------------------------------------------------- tyres and suspension

Samples SkidAsphalt() {
  Samples s = Noise(static_cast<size_t>(kRate), 11);
  HighPass(s, 900.0f, true);
  LoopLowPass(s, 4000.0f);
  Normalize(s, 1.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    // A tone near 1.1 kHz wavering by 40 Hz four times a second.
    const float phase = kTwoPi * 1100.0f * t + 10.0f * std::sin(kTwoPi * 4.0f * t);
    s[i] = 0.5f * s[i] + 0.5f * std::sin(phase);
  }
  Normalize(s, 0.8f);
  return s;
}

Samples SkidOffroad() {
  Samples s = Noise(static_cast<size_t>(kRate), 23);
  LoopLowPass(s, 600.0f);
  Samples grit = Noise(static_cast<size_t>(kRate), 29);
  HighPass(grit, 2500.0f, true);
  for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] + 0.15f * grit[i] * grit[i] * grit[i];
  Normalize(s, 0.7f);
  return s;
}

Samples Bump() {
  Samples s = Noise(static_cast<size_t>(Count(0.18f)), 31);
  LowPass(s, 250.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    s[i] = (s[i] + 0.6f * std::sin(kTwoPi * 70.0f * t)) * std::exp(-t * 25.0f);
  }
  Normalize(s, 0.9f);
  FadeOut(s, 0.01f);
  return s;
}

Samples WheelDeflate() {
  Samples s = Noise(static_cast<size_t>(Count(0.9f)), 37);
  HighPass(s, 2000.0f, false);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    s[i] *= Mathf::Min(1.0f, t * 100.0f) * std::exp(-t * 3.5f);
  }
  Normalize(s, 0.8f);
  FadeOut(s, 0.05f);
  return s;
}

Samples WheelInflate() {
  const float length = 0.7f;
  Samples s = Noise(static_cast<size_t>(Count(length)), 41);
  HighPass(s, 1500.0f, false);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(i);
    s[i] *= (t / length) * Mathf::Min(1.0f, (length - t) * 50.0f);
  }
  Normalize(s, 0.7f);
  return s;
}

Samples WheelFlat() {
  Samples s = Noise(static_cast<size_t>(Count(0.5f)), 43);
  LoopLowPass(s, 180.0f);
  // Thuds at 0.1 s and 0.35 s, each rising over 5 ms: the seam falls in a quiet stretch.
  for (size_t i = 0; i < s.size(); ++i) {
    const float since = std::fmod(TimeOf(i) + 0.15f, 0.25f);
    s[i] *= Mathf::Min(1.0f, since * 200.0f) * std::exp(-since * 30.0f);
  }
  Normalize(s, 0.8f);
  return s;
}

struct Entry {
  std::string_view path;
  Samples (*build)();
};

constexpr Entry kShared[] = {
    {kSkidAsphaltClipPath, SkidAsphalt},
    {kSkidOffroadClipPath, SkidOffroad},
    {kBumpClipPath, Bump},
    {kWheelDeflateClipPath, WheelDeflate},
    {kWheelInflateClipPath, WheelInflate},
    {kWheelFlatClipPath, WheelFlat},
    {kGearShiftClipPaths[0], [] { return GearShift(85.0f, 1800.0f, false, 121); }},
    {kGearShiftClipPaths[1], [] { return GearShift(110.0f, 2300.0f, false, 127); }},
    {kGearShiftClipPaths[2], [] { return GearShift(75.0f, 1500.0f, true, 131); }},
    {kCrashClipPaths[0], [] {
       return Crash({.seconds = 1.4f, .thuds = 4, .thudHz = 60.0f,
                     .metalHz = 180.0f, .metalGain = 0.5f, .burstGain = 0.8f, .seed = 141});
     }},
    {kCrashClipPaths[1], [] {
       return Crash({.seconds = 1.2f, .thuds = 3, .thudHz = 90.0f,
                     .metalHz = 420.0f, .metalGain = 0.9f, .burstGain = 1.0f, .seed = 143});
     }},
    {kCrashClipPaths[2], [] {
       return Crash({.seconds = 0.8f, .thuds = 2, .thudHz = 120.0f,
                     .metalHz = 650.0f, .metalGain = 0.6f, .burstGain = 0.6f, .seed = 147});
     }},
    {kBlowOffClipPaths[0], [] { return BlowOff(false); }},
    {kBlowOffClipPaths[1], [] { return BlowOff(true); }},
    {kExhaustPopClipPaths[0], [] { return ExhaustPop(70.0f, 151); }},
    {kExhaustPopClipPaths[1], [] { return ExhaustPop(95.0f, 157); }},
    {kReverseClipPath, ReverseWhine},
    {kWindClipPath, Wind},
    {kBrakeClipPath, Brake},
    {kTurboClipPath, Turbo},
    {kNitrousClipPath, Nitrous},
    {kIndicatorClipPath, IndicatorTick},
};

std::unique_ptr<AudioClip> MakeShared(std::string_view path) {
  for (const Entry& e : kShared) {
    if (e.path == path) return Make(path, e.build);
  }
  return nullptr;
}

}  // namespace

std::string_view EngineClipPath(EngineVoice voice, EngineClip clip) {
  static const auto kPaths = [] {
    std::array<std::array<std::string, kEngineClipCount>, kEngineVoiceCount> paths;
    for (int v = 0; v < kEngineVoiceCount; ++v) {
      for (int c = 0; c < kEngineClipCount; ++c) {
        paths[static_cast<size_t>(v)][static_cast<size_t>(c)] =
            Str("DVS Assets/Sounds/Engine/", kVoices[v].name, "/", kEngineClipNames[c]);
      }
    }
    return paths;
  }();
  return kPaths[static_cast<size_t>(voice)][static_cast<size_t>(clip)];
}

float EngineVoiceRecordedRPM(EngineVoice voice) {
  return 120.0f * kRate / static_cast<float>(CycleSamples(Figures(voice)));
}

float EngineVoiceFiringHz(EngineVoice voice) {
  return EngineVoiceRecordedRPM(voice) / 120.0f * static_cast<float>(Figures(voice).cylinders);
}

std::unique_ptr<AudioClip> SynthesizeEngineClip(EngineVoice voice, EngineClip clip) {
  return Make(EngineClipPath(voice, clip), [voice, clip] {
    return clip == EngineClip::Start ? EngineStart(voice) : EngineLoop(voice, clip);
  });
}

void ApplyEngineSounds(DVS_CarControllerV4& controller, EngineVoice voice) {
  if (!Resources::Has(EngineClipPath(voice, EngineClip::Start))) RegisterVehicleSounds();
  auto load = [voice](EngineClip clip) { return Resources::Load<AudioClip>(EngineClipPath(voice, clip)); };
  controller.engineStartClip = load(EngineClip::Start);
  controller.engineClipIdle = load(EngineClip::Idle);
  controller.engineClipLow = load(EngineClip::Low);
  controller.engineClipMed = load(EngineClip::Medium);
  controller.engineClipHigh = load(EngineClip::High);
  controller.engineClipLowOff = load(EngineClip::LowOff);
  controller.engineClipMedOff = load(EngineClip::MediumOff);
  controller.engineClipHighOff = load(EngineClip::HighOff);
  controller.audioType = DVS_CarControllerV4::AudioType::ThreeSource;
  // The off-throttle loops are their own overrun recordings, not low-passed copies.
  controller.autoCreateEngineOffSounds = false;
  // Pitch runs from 0 in proportion to the engine speed, reaching 1 at the recorded speed:
  // every loop then sounds the true firing frequency from idle to the governor.
  if (controller.maxEngineRPM > 0.0f) {
    controller.minEngineSoundPitch = 0.0f;
    controller.maxEngineSoundPitch = controller.maxEngineRPM / EngineVoiceRecordedRPM(voice);
  }
}

std::unique_ptr<AudioClip> SynthesizeSkidAsphalt() { return MakeShared(kSkidAsphaltClipPath); }
std::unique_ptr<AudioClip> SynthesizeSkidOffroad() { return MakeShared(kSkidOffroadClipPath); }
std::unique_ptr<AudioClip> SynthesizeBump() { return MakeShared(kBumpClipPath); }
std::unique_ptr<AudioClip> SynthesizeWheelDeflate() { return MakeShared(kWheelDeflateClipPath); }
std::unique_ptr<AudioClip> SynthesizeWheelInflate() { return MakeShared(kWheelInflateClipPath); }
std::unique_ptr<AudioClip> SynthesizeWheelFlat() { return MakeShared(kWheelFlatClipPath); }

void RegisterVehicleSounds() {
  for (const Entry& e : kShared) {
    const std::string_view path = e.path;
    Resources::Register(std::string(path), [path] { return MakeShared(path); });
  }
  for (int v = 0; v < kEngineVoiceCount; ++v) {
    for (int c = 0; c < kEngineClipCount; ++c) {
      const auto voice = static_cast<EngineVoice>(v);
      const auto clip = static_cast<EngineClip>(c);
      Resources::Register(std::string(EngineClipPath(voice, clip)),
                          [voice, clip] { return SynthesizeEngineClip(voice, clip); });
    }
  }
}

}  // namespace cw::content
