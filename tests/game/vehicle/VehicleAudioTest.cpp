// The vehicle's sounds and contact effects: which engine loops each audio type makes, the
// blend of the engine loops over engine speed and throttle, the crash volume from the impulse,
// the pooled sparks and scratches, and one-shot sources that clear themselves away.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::AudioObjects;
using testing::TestVehicle;
using testing::VehicleTest;
using Type = DVS_CarControllerV4::AudioType;

// The loops are looked up by the exact names of their objects, so these strings must match the
// ones the controller gives them. Some checks below also compare the pointers themselves, so the
// tables must use these constants and not fresh literals.
constexpr const char* kHigh = "Engine Sound High AudioSource";
constexpr const char* kMedium = "Engine Sound Medium AudioSource";
constexpr const char* kLow = "Engine Sound Low AudioSource";
constexpr const char* kIdle = "Engine Sound Idle AudioSource";
constexpr const char* kHighOff = "Engine Sound High Off AudioSource";
constexpr const char* kMediumOff = "Engine Sound Medium Off AudioSource";
constexpr const char* kLowOff = "Engine Sound Low Off AudioSource";
// Lists every engine loop so that a test can check the unwanted ones are absent as well as the
// wanted ones present. A loop left out here would go unchecked.
constexpr const char* kAllEngineLoops[] = {kHigh, kMedium, kLow, kIdle, kHighOff, kMediumOff, kLowOff};

// Fixture for a controller without wheels whose clips have known lengths and whose crash volume
// limit is fixed at 0.8. Tests either step the world or call the controller's step, frame and
// collision methods by hand, then look at the source objects under the vehicle.
class VehicleAudioTest : public VehicleTest {
 protected:
  VehicleAudioTest() {
    settings = DVS_Settings::Instance();
    // One clip per list leaves no choice of clip, so a test can compare a source's clip with entry
    // 0. The lengths matter too: at 0.5 s against 0.2 s, a crash sound outlasts a gear click.
    settings->crashClips = {clip("crash", 0.5f)};
    settings->gearShiftingClips = {clip("gear", 0.2f)};
    settings->maxCrashSoundVolume = 0.8f;
  }

  // Makes a mono clip at 1000 samples a second, so 0.5 s gives 500 samples. The fixture keeps
  // ownership and hands out a raw pointer; growth of the vector moves the owners but not the
  // clips, so pointers given out earlier stay good.
  AudioClip* clip(const char* name, float seconds) {
    clips.push_back(AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.1f), 1, 1000));
    return clips.back().get();
  }

  // A non-looping spark effect that plays on awake, as a careless template would.
  GameObject* SparkTemplate(float seconds) {
    GameObject* spark = GameObject::CreateTemplate("Spark");
    auto* system = spark->AddComponent<ParticleSystem>();
    system->main.loop = false;
    system->main.duration = seconds;
    // A particle lives 0.1 s after emission, so an effect of 0.3 s has fully ended after about 0.4
    // s. Tests that wait for idle instances count on that.
    system->main.startLifetime = 0.1f;
    system->main.maxParticles = 16;
    return spark;
  }

  // A bare vehicle (no wheels) whose controller fields are set before it wakes.
  DVS_CarControllerV4* Bare(const std::function<void(DVS_CarControllerV4*)>& setup = {}) {
    GameObject* object = GameObject::Create("Bare Vehicle");
    // The object stays inactive while it is put together, so the controller wakes with its clips
    // and the caller's settings in place. Adding the controller to an active object would wake it
    // before they were set.
    object->SetActive(false);
    // Kinematic, so gravity and contacts don't move the body while the world steps; the tests
    // supply their own collisions.
    object->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* c = object->AddComponent<DVS_CarControllerV4>();
    c->engineClipHigh = clip("high", 1.0f);
    c->engineClipMed = clip("medium", 1.0f);
    c->engineClipLow = clip("low", 1.0f);
    c->engineClipIdle = clip("idle", 1.0f);
    // Runs after the default clips are assigned, so a test can replace or clear any of them, as
    // the missing clip test does with the high one.
    if (setup) setup(c);
    object->SetActive(true);
    return c;
  }

  // Gives the source only when exactly one object has that name. Null therefore means none or
  // several, and a non-null check on the result also proves that there is no duplicate.
  static AudioSource* Source(DVS_CarControllerV4* c, const char* name) {
    std::vector<GameObject*> found = AudioObjects(c->gameObject(), name);
    return found.size() == 1 ? found[0]->GetComponent<AudioSource>() : nullptr;
  }

  // Builds a collision by hand. Speed and impulse are separate arguments because the tests vary
  // them independently: speed decides whether a crash counts, impulse sets its loudness and spark
  // rate. Pass an empty list for a collision without contact points.
  static Collision Hit(float relativeSpeed, float impulse, std::vector<Vector3> points = {{1.0f, 0.5f, 2.0f}}) {
    Collision collision;
    collision.relativeVelocity = {0.0f, 0.0f, relativeSpeed};
    collision.impulse = {impulse, 0.0f, 0.0f};
    for (const Vector3& p : points) collision.contacts.push_back(ContactPoint{p, Vector3::up});
    return collision;
  }

  static int Playing(std::span<const Ptr<ParticleSystem>> pool) {
    int count = 0;
    // An entry whose system is null or destroyed counts as not playing.
    for (const Ptr<ParticleSystem>& p : pool) count += p && p->isPlaying() ? 1 : 0;
    return count;
  }

  DVS_Settings* settings = nullptr;
  std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(VehicleAudioTest, EachAudioTypeMakesItsEngineLoopsOnceWithLowPassedOffLoops) {
  struct Case {
    Type type;
    std::vector<const char*> loops;
  };
  const Case cases[] = {
      {Type::OneSource, {kHigh, kHighOff, kIdle}},
      {Type::TwoSource, {kHigh, kHighOff, kLow, kLowOff, kIdle}},
      {Type::ThreeSource, {kHigh, kHighOff, kMedium, kMediumOff, kLow, kLowOff, kIdle}},
      {Type::Off, {kIdle}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(kAudioTypeNames[static_cast<int>(k.type)]));
    // Each pass makes another vehicle, and the earlier ones stay in the scene. The searches below
    // start from this vehicle's object, so the others don't add to the counts.
    DVS_CarControllerV4* c = Bare([&](DVS_CarControllerV4* v) { v->audioType = k.type; });
    Steps(3);
    for (const char* name : kAllEngineLoops) {
      // Comparing with a string_view matches the text of the names rather than their addresses.
      const bool wanted = std::find(k.loops.begin(), k.loops.end(), std::string_view(name)) != k.loops.end();
      // Requires exactly one or none, so a loop that was made again during the three steps fails
      // as well.
      EXPECT_EQ(AudioObjects(c->gameObject(), name).size(), wanted ? 1u : 0u) << name;
    }
    for (const char* name : {kHighOff, kMediumOff, kLowOff}) {
      // A loop that this type doesn't make gives null and is skipped here; the counts above have
      // already checked which loops must exist.
      if (AudioSource* off = Source(c, name)) {
        // Each off loop plays the same clip as its on-throttle partner and differs by the low-pass
        // filter checked below. The names are compared as pointers, which works because the list
        // is made from the same constants.
        EXPECT_EQ(off->clip.get(), name == kHighOff ? c->engineClipHigh.get()
                                   : name == kLowOff ? c->engineClipLow.get()
                                                     : c->engineClipMed.get());
        ASSERT_NE(off->GetComponent<AudioLowPassFilter>(), nullptr) << name;
        EXPECT_FLOAT_EQ(off->GetComponent<AudioLowPassFilter>()->cutoffFrequency, 3000.0f);
      }
    }
    // With audio off the idle source still exists, but it must be stopped and silent with its
    // pitch at 1. The blend gives pitch 0 for this type, so the source's pitch does not come from
    // there.
    if (k.type == Type::Off) {
      AudioSource* idle = Source(c, kIdle);
      ASSERT_NE(idle, nullptr);
      EXPECT_FALSE(idle->isPlaying());
      EXPECT_FLOAT_EQ(idle->volume, 0.0f);
      EXPECT_FLOAT_EQ(idle->pitch, 1.0f);
    }
  }
}

TEST_F(VehicleAudioTest, EngineLoopsBlendByEngineSpeedAndThrottle) {
  DVS_CarControllerV4* c = Bare();
  const float V = c->maxEngineSoundVolume;  // 0.85
  struct Case {
    Type type;
    // r is the engine speed as a fraction of its maximum and t is the throttle input.
    float r, t;
    bool running;
    float pitch, high, medium, low, highOff, mediumOff, lowOff, idle;  // volumes as fractions of V
  };
  // The figures follow simple lines. Pitch is 0.75 + r while the engine runs, so r = 0.25 gives
  // 1.0, and idle is 1 - r. On loops are scaled by t and off loops by 1 - t. With several loops
  // the low one rises as 2r and later falls as 1 - 0.75r: r = 0.25 gives 0.5 and r = 0.75 gives
  // 0.4375.
  const Case cases[] = {
      // Two loops at full throttle and a quarter of the top speed: the low loop at half, high silent.
      {Type::TwoSource, 0.25f, 1.0f, true, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.75f},
      {Type::TwoSource, 0.75f, 1.0f, true, 1.5f, 0.5f, 0.0f, 0.4375f, 0.0f, 0.0f, 0.0f, 0.25f},
      {Type::TwoSource, 0.75f, 0.0f, true, 1.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.4375f, 0.25f},
      {Type::ThreeSource, 0.25f, 1.0f, true, 1.0f, 0.0f, 0.25f, 0.5f, 0.0f, 0.0f, 0.0f, 0.75f},
      {Type::ThreeSource, 0.1f, 1.0f, true, 0.85f, 0.0f, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f, 0.9f},  // medium still 0
      {Type::ThreeSource, 0.5f, 0.5f, true, 1.25f, 0.0f, 0.375f, 0.3125f, 0.0f, 0.375f, 0.3125f, 0.5f},
      {Type::ThreeSource, 1.0f, 1.0f, true, 1.75f, 1.0f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f},
      {Type::OneSource, 0.4f, 0.3f, true, 1.15f, 0.3f, 0.0f, 0.0f, 0.7f, 0.0f, 0.0f, 0.6f},
      // A stopped engine: every pitch 0 and no idle.
      {Type::ThreeSource, 0.5f, 1.0f, false, 0.0f, 0.0f, 0.75f, 0.625f, 0.0f, 0.0f, 0.0f, 0.0f},
      {Type::Off, 0.5f, 1.0f, true, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << kAudioTypeNames[static_cast<int>(k.type)] << " r=" << k.r << " t=" << k.t
                                      << " running=" << k.running);
    // The type changes on a vehicle that is already awake. That is enough here because the blend
    // is called directly, with no step between setting the fields and reading the levels, so
    // neither physics nor the source set affects the result.
    c->audioType = k.type;
    c->engineRPM = k.r * c->maxEngineRPM;
    c->throttleInput = k.t;
    c->engineRunning = k.running;
    const DVS_CarControllerV4::EngineSoundLevels l = c->EngineSoundBlend();
    EXPECT_NEAR(l.pitch, k.pitch, 1e-5f);
    EXPECT_NEAR(l.high, k.high * V, 1e-5f);
    EXPECT_NEAR(l.medium, k.medium * V, 1e-5f);
    EXPECT_NEAR(l.low, k.low * V, 1e-5f);
    EXPECT_NEAR(l.highOff, k.highOff * V, 1e-5f);
    EXPECT_NEAR(l.mediumOff, k.mediumOff * V, 1e-5f);
    EXPECT_NEAR(l.lowOff, k.lowOff * V, 1e-5f);
    // Idle is scaled by its own volume setting, not by V like the other six.
    EXPECT_NEAR(l.idle, k.idle * c->idleEngineSoundVolume, 1e-5f);
  }
}

TEST_F(VehicleAudioTest, EverySourceCarriesTheBlendEachFrame) {
  DVS_CarControllerV4* c = Bare([](DVS_CarControllerV4* v) { v->audioType = Type::ThreeSource; });
  Steps(2);
  Time::SetTimeScale(0.0f);  // no physics step touches the engine speed; the frame's sound update still runs
  // A part throttle of 0.6 leaves a share for the on loops and a share for the off loops, so both
  // groups are compared at levels above zero.
  c->OverrideInputs(DVS_Inputs::Driving(0.6f));
  struct Expect {
    const char* name;
    // A pointer to member lets one loop pair each source with its own level; a swapped pair of
    // volumes in the controller would show up by name.
    float DVS_CarControllerV4::EngineSoundLevels::* volume;
  };
  using L = DVS_CarControllerV4::EngineSoundLevels;
  const Expect sources[] = {{kHigh, &L::high},         {kMedium, &L::medium},       {kLow, &L::low},
                            {kHighOff, &L::highOff},   {kMediumOff, &L::mediumOff}, {kLowOff, &L::lowOff},
                            {kIdle, &L::idle}};
  for (bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "stopped");
    c->engineRunning = running;
    // Set again on each pass so that both compare at the same engine speed, whatever the frame
    // before did to it.
    c->engineRPM = 0.8f * c->maxEngineRPM;
    Steps(1);
    const L levels = c->EngineSoundBlend();
    // Guards the comparison below: if all levels were zero, silent sources would match without
    // proving anything. It holds for the stopped engine too, which loses its pitch but keeps its
    // volume.
    EXPECT_GT(levels.high, 0.0f);
    for (const Expect& e : sources) {
      AudioSource* s = Source(c, e.name);
      ASSERT_NE(s, nullptr) << e.name;
      EXPECT_FLOAT_EQ(s->volume, levels.*e.volume) << e.name;
      EXPECT_FLOAT_EQ(s->pitch, running ? levels.pitch : 0.0f) << e.name;
      // A stopped engine leaves its loops playing at pitch 0 instead of stopping them.
      EXPECT_TRUE(s->isPlaying()) << e.name;
    }
  }
  // The time scale is global, so it goes back to normal for whatever runs next.
  Time::SetTimeScale(1.0f);
}

TEST_F(VehicleAudioTest, CrashVolumeFollowsTheImpulseAndSlowContactsDoNothing) {
  GameObject* spark = SparkTemplate(0.3f);
  settings->contactParticles = spark;
  DVS_CarControllerV4* c = Bare();
  Steps(2);
  // The player collision event is expected for the active player vehicle, so this one has to be
  // registered before the first hit.
  DVS_Core::GetSceneManager()->activePlayerVehicle = c;
  int events = 0;
  const auto token =
      DVS_CarControllerV4::onDVSPlayerCollision.Add([&](DVS_CarControllerV4*, const Collision&) { ++events; });

  struct Case {
    float impulse, volume;
  };
  size_t before = AudioObjects(c->gameObject(), "Crash Sound AudioSource").size();
  // Volume is impulse / 10000 times the 0.8 limit, then capped at 1. An impulse of 5000 gives 0.4,
  // while 40000 would give 3.2 and becomes 1.0. The cap is on the product: capping the impulse
  // share first would give 0.8. A zero impulse still makes a source, at volume 0.
  for (const Case& k : {Case{10000.0f, 0.8f}, Case{5000.0f, 0.4f}, Case{40000.0f, 1.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(k.impulse);
    c->OnCollisionEnter(Hit(6.0f, k.impulse));
    EXPECT_EQ(AudioObjects(c->gameObject(), "Crash Sound AudioSource").size(), before);  // not inside the step
    Steps(1);  // the frame sounds it
    // The count grows by one each time because the 0.5 s clips of earlier hits are still playing;
    // a much shorter clip would break this sum.
    ASSERT_EQ(AudioObjects(c->gameObject(), "Crash Sound AudioSource").size(), ++before);
    ASSERT_NE(c->crashSound(), nullptr);
    EXPECT_FLOAT_EQ(c->crashSound()->volume, k.volume);
    EXPECT_EQ(c->crashSound()->clip.get(), settings->crashClips[0].get());
  }
  EXPECT_EQ(events, 4);
  const int crashes = static_cast<int>(AudioObjects(c->gameObject(), "Crash Sound AudioSource").size());
  const int sparks = Playing(c->contactSparkles());

  // The impulse is twice that of the first hit, so only the speed of 4, against 6 before, can be
  // the reason that nothing happens.
  c->OnCollisionEnter(Hit(4.0f, 20000.0f));  // too slow: no sound, no spark, no event
  EXPECT_EQ(static_cast<int>(AudioObjects(c->gameObject(), "Crash Sound AudioSource").size()), crashes);
  EXPECT_EQ(Playing(c->contactSparkles()), sparks);
  EXPECT_EQ(events, 4);

  c->OnCollisionEnter(Hit(6.0f, 20000.0f, {}));  // no contact points
  EXPECT_EQ(events, 4);
  // The handler holds a reference to the local counter and the event is static, so it must be
  // removed before the test returns.
  DVS_CarControllerV4::onDVSPlayerCollision.Remove(token);
}

TEST_F(VehicleAudioTest, SparksComeFromAPoolAndOnlyIdleInstancesAreTaken) {
  GameObject* spark = SparkTemplate(0.3f);
  settings->contactParticles = spark;
  DVS_CarControllerV4* c = Bare();
  Steps(2);
  EXPECT_TRUE(c->contactSparkles().empty());  // filled on first use

  // Each hit has its own x, so the position of an instance later tells which crash took it. No
  // time passes between the hits, so none of the effects can end in between.
  for (int i = 0; i < 5; ++i) c->OnCollisionEnter(Hit(8.0f, 2500.0f, {{static_cast<float>(i), 0.0f, 0.0f}}));
  ASSERT_EQ(c->contactSparkles().size(), 5u);
  EXPECT_EQ(Playing(c->contactSparkles()), 5);
  for (int i = 0; i < 5; ++i) {
    ParticleSystem* p = c->contactSparkles()[static_cast<size_t>(i)].get();
    EXPECT_EQ(p->transform()->parent(), c->allContactParticles()->transform());
    EXPECT_FLOAT_EQ(p->transform()->position().x, static_cast<float>(i));  // one instance per crash
    // The rate is the impulse divided by 500: 2500 gives 5 here and 5000 gives 10 further down.
    EXPECT_FLOAT_EQ(p->emission.rateOverTime, 5.0f);
    EXPECT_TRUE(p->emission.enabled);
  }

  // All five busy: a sixth crash shows no new spark and moves none.
  c->OnCollisionEnter(Hit(8.0f, 2500.0f, {{9.0f, 0.0f, 0.0f}}));
  EXPECT_EQ(c->contactSparkles().size(), 5u);
  for (const Ptr<ParticleSystem>& p : c->contactSparkles()) EXPECT_NE(p->transform()->position().x, 9.0f);

  // Half a second covers the 0.3 s effect and the 0.1 s life of its last particles.
  Run(0.5f);  // the sparks end; the next crash takes the first idle instance again
  EXPECT_EQ(Playing(c->contactSparkles()), 0);
  c->OnCollisionEnter(Hit(8.0f, 5000.0f, {{9.0f, 0.0f, 0.0f}}));
  EXPECT_EQ(c->contactSparkles().size(), 5u);
  // Exactly one plays, so waking or refilling the pool has not started the other four.
  EXPECT_EQ(Playing(c->contactSparkles()), 1);
  EXPECT_FLOAT_EQ(c->contactSparkles()[0]->transform()->position().x, 9.0f);
  EXPECT_FLOAT_EQ(c->contactSparkles()[0]->emission.rateOverTime, 10.0f);
  EXPECT_EQ(c->allContactParticles()->transform()->childCount(), 5);
}

TEST_F(VehicleAudioTest, ScratchesFollowSlidingContactPointsAndStopWhenItEnds) {
  // At 10 s the effect can't run out during the test, so when it stops it must be because the
  // contact ended.
  GameObject* scratch = SparkTemplate(10.0f);
  settings->scratchParticles = scratch;
  DVS_CarControllerV4* c = Bare([](DVS_CarControllerV4* v) { v->maximumContactSparkle = 2; });
  Steps(2);

  c->OnCollisionStay(Hit(3.0f, 100.0f, {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}));  // more points than the pool
  // The setting limits the pool to two, so the third point gets no effect, and the first two
  // points take the instances in order.
  ASSERT_EQ(c->scratchSparkles().size(), 2u);
  EXPECT_EQ(Playing(c->scratchSparkles()), 2);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_FLOAT_EQ(c->scratchSparkles()[k]->transform()->position().x, static_cast<float>(k + 1));
    // The rate is the sliding speed of 3, not the impulse: 100 / 500, the rule for crash sparks,
    // would give 0.2.
    EXPECT_FLOAT_EQ(c->scratchSparkles()[k]->emission.rateOverTime, 3.0f);
  }

  c->OnCollisionStay(Hit(1.0f, 100.0f));  // slowed down: emission off, still playing out
  for (const Ptr<ParticleSystem>& p : c->scratchSparkles()) EXPECT_FALSE(p->emission.enabled);

  // Leaving the contact stops the effects at once but keeps the instances in the pool for the next
  // slide.
  c->OnCollisionExit(Hit(1.0f, 0.0f));
  EXPECT_EQ(Playing(c->scratchSparkles()), 0);
  EXPECT_EQ(c->scratchSparkles().size(), 2u);
}

TEST_F(VehicleAudioTest, OneShotSourcesRemoveThemselvesAfterTheirClip) {
  DVS_CarControllerV4* c = Bare([&](DVS_CarControllerV4* v) {
    // Keeps the engine off on waking, so the start sound comes from the StartEngine call below and
    // its half second is counted from there.
    v->RunEngineAtAwake = false;
    v->engineStartClip = clip("start", 0.5f);
  });
  Steps(2);
  c->OnCollisionEnter(Hit(6.0f, 8000.0f));
  c->StartEngine();
  c->ChangeGear(0);  // first gear again: the gearbox has no reason to shift after it
  Steps(1);          // the crash and the click, asked for outside a frame, sound from the next one
  const char* names[] = {"Crash Sound AudioSource", "Engine Start AudioSource", "Gear Shifting AudioSource"};
  for (const char* name : names) {
    ASSERT_EQ(AudioObjects(c->gameObject(), name).size(), 1u) << name;
    EXPECT_TRUE(AudioObjects(c->gameObject(), name)[0]->GetComponent<AudioSource>()->isPlaying()) << name;
  }
  EXPECT_EQ(c->gearShiftingSound(), AudioObjects(c->gameObject(), names[2])[0]->GetComponent<AudioSource>());
  // With the single step before it, a little over 0.3 s has passed: longer than the 0.2 s click,
  // shorter than the two 0.5 s clips.
  Run(0.3f);
  EXPECT_EQ(AudioObjects(c->gameObject(), names[2]).size(), 0u);  // the 0.2 s click is gone
  EXPECT_EQ(AudioObjects(c->gameObject(), names[0]).size(), 1u);
  // Now just over 0.6 s in total, past the end of both longer clips.
  Run(0.3f);
  for (const char* name : names) EXPECT_EQ(AudioObjects(c->gameObject(), name).size(), 0u) << name;
  // The controller's handle to the last crash sound must read as null once its source has removed
  // itself, rather than dangle.
  EXPECT_EQ(c->crashSound(), nullptr);
  EXPECT_NE(Source(c, kIdle), nullptr);  // the loops stay
}

// The steps set the whine's level and the nitrous' state; the frame that follows starts and
// stops the sounds.
TEST_F(VehicleAudioTest, ReverseWhineFollowsSpeedAndNitrousEndsWithABlowOff) {
  settings->reversingClip = clip("reverse", 1.0f);
  settings->NOSClip = clip("nos", 1.0f);
  settings->blowoutClip = {clip("blow", 0.3f)};
  DVS_CarControllerV4* c = Bare();
  Steps(2);
  // The speed below is taken from the first gear, so the list must not be empty.
  ASSERT_FALSE(c->gears.empty());
  AudioSource* reverse = Source(c, "Reverse Sound AudioSource");
  ASSERT_NE(reverse, nullptr);
  EXPECT_FALSE(reverse->isPlaying());

  c->direction = -1;
  // Half of first gear's top speed is expected to give a whine of half volume and half pitch.
  c->speed = 0.5f * static_cast<float>(c->gears[0].maxSpeed);
  // The gearbox call stands for the physics step, which only works out the level; Update stands
  // for the frame, which applies it to the source. The order matters, since an Update before it
  // would still see the old level.
  c->AutomaticGearbox();
  EXPECT_FALSE(reverse->isPlaying());  // the step plays nothing
  c->Update();
  EXPECT_TRUE(reverse->isPlaying());
  EXPECT_FLOAT_EQ(reverse->volume, 0.5f);
  EXPECT_FLOAT_EQ(reverse->pitch, 0.5f);
  c->direction = 1;
  c->AutomaticGearbox();
  c->Update();
  EXPECT_FALSE(reverse->isPlaying());
  EXPECT_FLOAT_EQ(reverse->volume, 0.0f);

  // Nitrous switched on after creation: its sources are made on first use.
  EXPECT_EQ(Source(c, "NOS Sound AudioSource"), nullptr);
  // All three are set before the call: the option, the boost input and the throttle. Further down,
  // letting go of the boost alone is enough to end it.
  c->useNOS = true;
  c->boostInput = 1.0f;
  c->throttleInput = 1.0f;
  c->NOS();
  c->Update();
  AudioSource* nos = Source(c, "NOS Sound AudioSource");
  AudioSource* blow = Source(c, "NOS Blow");
  ASSERT_NE(nos, nullptr);
  ASSERT_NE(blow, nullptr);
  EXPECT_TRUE(nos->isPlaying());
  EXPECT_FALSE(blow->isPlaying());
  c->boostInput = 0.0f;
  c->NOS();
  EXPECT_TRUE(nos->isPlaying());  // until the frame
  c->Update();
  EXPECT_FALSE(nos->isPlaying());
  EXPECT_TRUE(blow->isPlaying());
  // The blow-off source gets its clip from the list when it sounds; with one entry the choice is
  // fixed.
  EXPECT_EQ(blow->clip.get(), settings->blowoutClip[0].get());
  // Boost is still released, but the change from on to off has already been used up. A second
  // source named NOS Blow would show that the release had been handled twice.
  c->NOS();  // only once per release
  c->Update();
  EXPECT_EQ(AudioObjects(c->gameObject(), "NOS Blow").size(), 1u);
}

TEST_F(VehicleAudioTest, MissingClipsLeaveSilentSourcesAndNoOneShots) {
  settings->crashClips.clear();
  settings->gearShiftingClips.clear();
  settings->windClip = nullptr;
  settings->contactParticles = nullptr;
  DVS_CarControllerV4* c = Bare([](DVS_CarControllerV4* v) {
    // Clears the high clip that Bare has just assigned, while the low loop keeps its clip. The two
    // sources then show that one missing clip does not silence the rest.
    v->engineClipHigh = nullptr;
    v->audioType = Type::TwoSource;
  });
  Steps(3);
  // A speed of 10 is well above what counts as a crash, so the missing sound and sparks come from
  // the empty settings and not from a hit that was too slow.
  c->OnCollisionEnter(Hit(10.0f, 9000.0f));
  c->ChangeGear(1);
  Steps(2);
  ASSERT_NE(Source(c, kHigh), nullptr);
  EXPECT_FALSE(Source(c, kHigh)->isPlaying());
  EXPECT_TRUE(Source(c, kLow)->isPlaying());
  // The wind source is made even without a clip, so code that sets its volume still finds it.
  ASSERT_NE(Source(c, "Wind Sound AudioSource"), nullptr);
  EXPECT_TRUE(AudioObjects(c->gameObject(), "Crash Sound AudioSource").empty());
  EXPECT_TRUE(AudioObjects(c->gameObject(), "Gear Shifting AudioSource").empty());
  EXPECT_TRUE(c->contactSparkles().empty());
}

}  // namespace
}  // namespace cw
