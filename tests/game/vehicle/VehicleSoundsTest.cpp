// The synthesized vehicle sounds and spark effects: every clip is sound (finite, audible,
// of its length), loops repeat without a seam, each engine voice fires at its own rate, the
// controller plays a voice at the true engine speed, and the shipped settings carry it all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "content/vehicle/VehicleParticles.h"
#include "content/vehicle/VehicleSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using content::EngineClip;
using content::EngineVoice;
using testing::VehicleTest;

using VehicleSoundsTest = VehicleTest;

// Judges the vehicle clips by their samples and then follows them to the places that play them.
// AllClips lists the paths with their loop flag and permitted length, and the general tests walk
// that list, while Rms and Strength reduce samples to loudness and to the strength of one
// frequency. The engine tests cross the voices with the loop clips and take their expectations
// from the voice's own recorded speed and firing rate. Later tests check the controller fields,
// the shared settings and the sparks of a crash. Clips come from Resources, so the fixture's
// registration must have run first.
constexpr EngineVoice kVoices[] = {EngineVoice::CityBusDiesel, EngineVoice::CoachDiesel, EngineVoice::SmallPetrol};
// Start is left out because it plays once; the tests using this list expect loops of whole engine
// cycles.
constexpr EngineClip kEngineLoops[] = {EngineClip::Idle,   EngineClip::Low,       EngineClip::Medium,
                                       EngineClip::High,   EngineClip::LowOff,    EngineClip::MediumOff,
                                       EngineClip::HighOff};

struct ClipCase {
  std::string path;
  bool loop;
  // Inclusive limits on the clip's length.
  float minSeconds, maxSeconds;
  bool pulsed = false;  // a loop of separate thuds: quiet stretches are its nature
};

// The table is kept by hand: a new single clip needs a row here to get the length and seam checks,
// while an addition to one of the path arrays is picked up by the loops below. The engine part
// gives one start clip and seven loops per voice, 24 rows for three voices.
std::vector<ClipCase> AllClips() {
  std::vector<ClipCase> cases = {
      {std::string(content::kSkidAsphaltClipPath), true, 0.5f, 2.5f},
      {std::string(content::kSkidOffroadClipPath), true, 0.5f, 2.5f},
      {std::string(content::kWheelFlatClipPath), true, 0.2f, 2.5f, true},
      {std::string(content::kReverseClipPath), true, 0.5f, 2.5f},
      {std::string(content::kWindClipPath), true, 1.0f, 4.0f},
      {std::string(content::kBrakeClipPath), true, 0.5f, 2.5f},
      {std::string(content::kTurboClipPath), true, 0.5f, 2.5f},
      {std::string(content::kNitrousClipPath), true, 0.5f, 2.5f},
      {std::string(content::kBumpClipPath), false, 0.05f, 0.5f},
      {std::string(content::kWheelDeflateClipPath), false, 0.3f, 1.5f},
      {std::string(content::kWheelInflateClipPath), false, 0.3f, 1.5f},
      {std::string(content::kIndicatorClipPath), false, 0.01f, 0.2f},
  };
  for (auto path : content::kGearShiftClipPaths) cases.push_back({std::string(path), false, 0.1f, 0.8f});
  for (auto path : content::kCrashClipPaths) cases.push_back({std::string(path), false, 0.5f, 2.0f});
  for (auto path : content::kBlowOffClipPaths) cases.push_back({std::string(path), false, 0.2f, 1.0f});
  for (auto path : content::kExhaustPopClipPaths) cases.push_back({std::string(path), false, 0.05f, 0.5f});
  for (EngineVoice voice : kVoices) {
    // The start clip outlasts the controller's one-second start-up, fading under the idle loop.
    cases.push_back({std::string(content::EngineClipPath(voice, EngineClip::Start)), false, 1.1f, 2.5f});
    for (EngineClip clip : kEngineLoops) {
      cases.push_back({std::string(content::EngineClipPath(voice, clip)), true, 0.5f, 2.5f});
    }
  }
  return cases;
}

// Root mean square, so sign doesn't matter: {0.3, -0.3} gives 0.3. An empty span gives 0 instead
// of dividing by zero, and summing in double keeps small squares from being lost in a long clip.
float Rms(std::span<const float> s) {
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Strength of one frequency over the whole clip (a single DFT bin).
float Strength(std::span<const float> s, float hz, int rate) {
  // Correlates the samples with a cosine and a sine, so that the length of the pair doesn't depend
  // on the tone's phase. A full-scale sine over whole periods gives about 0.5, so results are
  // meant for comparison with each other. The span must not be empty, as the sum is divided by its
  // size.
  double re = 0.0, im = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Worked out from the index each time instead of being accumulated, so rounding doesn't build
    // up along the clip.
    const double phase = 2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate;
    re += s[i] * std::cos(phase);
    im += s[i] * std::sin(phase);
  }
  return static_cast<float>(std::hypot(re, im) / static_cast<double>(s.size()));
}

TEST_F(VehicleSoundsTest, EveryClipIsFiniteAudibleMonoAndOfItsLength) {
  for (const ClipCase& k : AllClips()) {
    SCOPED_TRACE(k.path);
    AudioClip* clip = Resources::Load<AudioClip>(k.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), content::kVehicleSoundRate);
    EXPECT_GE(clip->length(), k.minSeconds);
    EXPECT_LE(clip->length(), k.maxSeconds);
    float peak = 0.0f;
    bool finite = true;
    for (float v : clip->data()) {
      // Tracked apart from the peak because std::max(peak, NaN) returns peak, so a NaN sample
      // would slip past the peak checks.
      finite = finite && std::isfinite(v);
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_TRUE(finite);
    // The peak must be loud enough without passing full scale. The RMS check below complements it,
    // since a single spike in a silent clip would satisfy the peak alone.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(Rms(clip->data()), 0.02f);
    if (!k.loop) {
      // A one-shot ends in silence: no click when its source is destroyed.
      EXPECT_LT(std::abs(clip->data().back()), 0.01f);
    }
  }
}

TEST_F(VehicleSoundsTest, LoopsRunOnAcrossTheSeamWithoutAStepOrADip) {
  for (const ClipCase& k : AllClips()) {
    if (!k.loop) continue;
    SCOPED_TRACE(k.path);
    std::span<const float> s = Resources::Load<AudioClip>(k.path)->data();
    ASSERT_GT(s.size(), 1000u);
    // The step from the last sample to the first is no bigger than the loop's usual steps.
    double steps = 0.0;
    // Sums the squared differences between neighbouring samples. Their root mean square is the
    // loop's usual step: at 0.02, for example, a jump of up to 0.06 is accepted at the seam.
    for (size_t i = 1; i < s.size(); ++i) steps += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    const float typicalStep = static_cast<float>(std::sqrt(steps / static_cast<double>(s.size() - 1)));
    EXPECT_LE(std::abs(s.front() - s.back()), 3.0f * typicalStep);
    // Leaves out the loudness check alone; the step at the seam has already been tested for pulsed
    // loops too.
    if (k.pulsed) continue;
    // Nor does the sound fade towards the seam: its ends are no quieter than the quietest
    // stretch inside.
    const size_t window = static_cast<size_t>(content::kVehicleSoundRate / 200);  // 5 ms
    // Full scale, which the RMS of samples within [-1, 1] can't exceed, so the first window
    // measured normally replaces it.
    float quietest = 1.0f;
    // Scans the inside only. It starts one window in, and the factor 2 keeps the final window out:
    // with 1000 samples and a window of 100, `at` runs from 100 to 800. The two ends are then
    // compared with stretches they are not part of.
    for (size_t at = window; at + 2 * window <= s.size(); at += window) {
      quietest = std::min(quietest, Rms(s.subspan(at, window)));
    }
    EXPECT_GT(Rms(s.first(window)), 0.5f * quietest);
    EXPECT_GT(Rms(s.last(window)), 0.5f * quietest);
  }
}

TEST_F(VehicleSoundsTest, EngineLoopsHoldWholeCyclesAndFireAtTheirVoicesRate) {
  for (EngineVoice voice : kVoices) {
    const float rpm = content::EngineVoiceRecordedRPM(voice);
    const float firing = content::EngineVoiceFiringHz(voice);
    // A four-stroke cycle takes two revolutions, hence 120 and not 60: 1200 rpm would be 10 cycles
    // a second.
    const float cycleHz = rpm / 120.0f;  // one firing of every cylinder
    // Each cylinder fires once per cycle, so the ratio is the cylinder count; 60 Hz over 10 Hz
    // would be 6. Rounding absorbs the floating-point error of the division.
    const int cylinders = static_cast<int>(std::lround(firing / cycleHz));
    for (EngineClip clip : kEngineLoops) {
      SCOPED_TRACE(content::EngineClipPath(voice, clip));
      AudioClip* loop = Resources::Load<AudioClip>(content::EngineClipPath(voice, clip));
      // Length in seconds times cycles per second. A whole number lets the loop restart at the
      // same point of the cycle, and it also gives each order measured below whole periods in the
      // clip, so that one doesn't leak into another.
      const float cycles = static_cast<float>(loop->samples()) * cycleHz / static_cast<float>(loop->frequency());
      EXPECT_NEAR(cycles, std::round(cycles), 1e-3f);
      // The firing frequency stands above every lower order of the engine.
      const float fired = Strength(loop->data(), firing, loop->frequency());
      // Order `cylinders` is the firing frequency itself, so the loop stops one short of it.
      for (int order = 1; order < cylinders; ++order) {
        EXPECT_GT(fired, Strength(loop->data(), order * cycleHz, loop->frequency())) << "order " << order;
      }
    }
  }
  // Three voices, three fundamentals: the coach lowest, the small car highest.
  EXPECT_LT(content::EngineVoiceFiringHz(EngineVoice::CoachDiesel),
            content::EngineVoiceFiringHz(EngineVoice::CityBusDiesel));
  EXPECT_LT(content::EngineVoiceFiringHz(EngineVoice::CityBusDiesel),
            content::EngineVoiceFiringHz(EngineVoice::SmallPetrol));
}

TEST_F(VehicleSoundsTest, AppliedVoicePlaysItsLoopsAtTheTrueEngineSpeed) {
  struct Case {
    EngineVoice voice;
    float maxRPM;
  };
  for (const Case& k : {Case{EngineVoice::CityBusDiesel, 2300.0f}, Case{EngineVoice::CoachDiesel, 2200.0f},
                        Case{EngineVoice::SmallPetrol, 6500.0f}}) {
    SCOPED_TRACE(static_cast<int>(k.voice));
    GameObject* object = GameObject::CreateTemplate("Voiced");
    auto* c = object->AddComponent<DVS_CarControllerV4>();
    c->maxEngineRPM = k.maxRPM;
    content::ApplyEngineSounds(*c, k.voice);

    // In EngineClip's order, because the loop below casts its index to that enum. The array must
    // have kEngineClipCount entries; a new clip kind needs its field added here at the matching
    // place.
    const Ptr<AudioClip>* fields[] = {&c->engineStartClip,  &c->engineClipIdle,   &c->engineClipLow,
                                      &c->engineClipMed,    &c->engineClipHigh,   &c->engineClipLowOff,
                                      &c->engineClipMedOff, &c->engineClipHighOff};
    for (int i = 0; i < content::kEngineClipCount; ++i) {
      EXPECT_EQ(fields[i]->get(),
                Resources::Load<AudioClip>(content::EngineClipPath(k.voice, static_cast<EngineClip>(i))));
      // Needed beside the equality, which two nulls would satisfy.
      EXPECT_NE(fields[i]->get(), nullptr);
    }
    EXPECT_EQ(c->audioType, DVS_CarControllerV4::AudioType::ThreeSource);
    EXPECT_FALSE(c->autoCreateEngineOffSounds);

    // Set by hand, because no frame is run here; the blend is asked for directly from these
    // fields.
    c->engineRunning = true;
    const float recorded = content::EngineVoiceRecordedRPM(k.voice);
    // Pitch has to be exactly proportional to speed: 1 at the recorded speed, 0.5 at half of it,
    // and not capped at the engine's maximum.
    for (float rpm : {recorded, 0.5f * recorded, k.maxRPM}) {
      c->engineRPM = rpm;
      EXPECT_NEAR(c->EngineSoundBlend().pitch, rpm / recorded, 1e-4f) << rpm;
    }
  }
}

TEST_F(VehicleSoundsTest, ShippedSettingsCarryTheSharedClipsAndShortSparkTemplates) {
  DVS_Settings* settings = DVS_Settings::Instance();
  ASSERT_NE(settings, nullptr);
  auto same = [](const std::vector<Ptr<AudioClip>>& clips, auto paths) {
    // The sizes must agree before the loop indexes `clips` by the length of `paths`.
    if (clips.size() != paths.size()) return false;
    for (size_t i = 0; i < paths.size(); ++i) {
      // An empty entry is refused first, since a path that fails to load would give null as well
      // and compare equal.
      if (!clips[i] || clips[i].get() != Resources::Load<AudioClip>(paths[i])) return false;
    }
    return true;
  };
  EXPECT_TRUE(same(settings->gearShiftingClips, content::kGearShiftClipPaths));
  EXPECT_TRUE(same(settings->crashClips, content::kCrashClipPaths));
  EXPECT_TRUE(same(settings->blowoutClip, content::kBlowOffClipPaths));
  EXPECT_TRUE(same(settings->exhaustFlameClips, content::kExhaustPopClipPaths));
  // Holds the addresses of the settings' own fields, so one loop can check them and name the path
  // of the one that fails.
  const std::pair<const Ptr<AudioClip>*, std::string_view> singles[] = {
      {&settings->reversingClip, content::kReverseClipPath}, {&settings->windClip, content::kWindClipPath},
      {&settings->brakeClip, content::kBrakeClipPath},       {&settings->turboClip, content::kTurboClipPath},
      {&settings->NOSClip, content::kNitrousClipPath},       {&settings->indicatorClip, content::kIndicatorClipPath},
      {&settings->bumpClip, content::kBumpClipPath},
  };
  for (const auto& [field, path] : singles) {
    EXPECT_NE(field->get(), nullptr) << path;
    EXPECT_EQ(field->get(), Resources::Load<AudioClip>(path)) << path;
  }

  for (GameObject* effect : {settings->contactParticles.get(), settings->scratchParticles.get()}) {
    ASSERT_NE(effect, nullptr);
    const ParticleSystem* system = effect->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->main.loop);
    EXPECT_FALSE(system->main.playOnAwake);
    // A particle emitted at the very end of the duration still lives for its lifetime, so the sum
    // bounds the whole effect.
    EXPECT_LE(system->main.duration + system->main.startLifetime, 1.0f);
    EXPECT_GT(system->main.startColor.r, system->main.startColor.b);  // hot, not white
    // In world space the sparks stay where they were struck instead of travelling with the
    // vehicle.
    EXPECT_EQ(system->main.simulationSpace, ParticleSystemSimulationSpace::World);
  }
  EXPECT_EQ(settings->contactParticles.get(), content::ContactParticlesTemplate());
  EXPECT_EQ(settings->scratchParticles.get(), content::ScratchParticlesTemplate());
}

TEST_F(VehicleSoundsTest, ShippedSparksBurstAtAContactAndFreeTheirSlotSoon) {
  GameObject* object = GameObject::Create("Hit Vehicle");
  // Kept inactive while it is put together, so that the controller starts with its rigid body
  // already in place.
  object->SetActive(false);
  object->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* c = object->AddComponent<DVS_CarControllerV4>();
  object->SetActive(true);
  Steps(2);

  // Built by hand and passed straight to the handler, so the outcome doesn't hang on a simulated
  // crash.
  Collision hit;
  hit.relativeVelocity = {0.0f, 0.0f, 8.0f};
  hit.impulse = {20000.0f, 0.0f, 0.0f};
  hit.contacts.push_back(ContactPoint{{1.0f, 0.5f, 2.0f}, Vector3::up});
  c->OnCollisionEnter(hit);
  // The pool is as large as the controller's maximum, and the first contact takes slot 0. The
  // ASSERT protects the indexing that follows.
  ASSERT_EQ(c->contactSparkles().size(), static_cast<size_t>(c->maximumContactSparkle));
  ASSERT_TRUE(c->contactSparkles()[0]->isPlaying());
  Steps(3);
  EXPECT_GT(c->contactSparkles()[0]->particleCount(), 0);
  EXPECT_NE(c->crashSound(), nullptr);

  // 50 steps of 0.02 s after the three above, 1.06 s in total, which is longer than the one second
  // allowed for duration plus lifetime in the settings test.
  Run(1.0f);  // a short burst: the slot is free for the next crash
  EXPECT_FALSE(c->contactSparkles()[0]->IsAlive());
}

TEST_F(VehicleSoundsTest, RegisteringAgainGivesFreshClipsWithTheSameSound) {
  const std::string path(content::EngineClipPath(EngineVoice::CityBusDiesel, EngineClip::Medium));
  AudioClip* first = Resources::Load<AudioClip>(path);
  // Copied out before registering again, because that replaces the clip and `first` should not be
  // read afterwards.
  const std::vector<float> before(first->data().begin(), first->data().end());
  content::RegisterVehicleAssets();
  AudioClip* second = Resources::Load<AudioClip>(path);
  ASSERT_NE(second, nullptr);
  // The form with four iterators also fails on different lengths. Samples must match exactly, so
  // the synthesis has to be repeatable, noise included.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), second->data().begin(), second->data().end()));
  EXPECT_EQ(content::SynthesizeEngineClip(EngineVoice::CityBusDiesel, EngineClip::Medium)->samples(),
            static_cast<int>(before.size()));
}

}  // namespace
}  // namespace cw
