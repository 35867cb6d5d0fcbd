/*
 * Tests the OpenAL back end by the sound it renders, not just by its own reports. The fixture
 * opens a loopback back end and hands it to the engine's AudioSystem. Its `Run` then alternates an
 * engine frame with rendering the same length of samples, so game time and device time advance
 * together. `Sound` turns those samples into loudness, peak and frequency, which the tests mostly
 * compare as ratios against a measured baseline. The last two tests leave the fixture aside and
 * open the default device, one under the null driver and one with no usable driver.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace cw {
namespace {

// No test here makes a sound: OpenAL's default device is its null driver, chosen before the
// library first starts. The no-device test runs in a child process with no driver at all.
constexpr const char* kNoDeviceMarker = "CW_AUDIO_TEST_NO_DEVICE";
// Initialised before main, so the variable is in place before a test can open a device. The
// threadsafe death test starts this binary again, and the initialiser then runs anew in the child
// with the marker set.
[[maybe_unused]] const bool kDriverChosen = [] {
  // The final 1 overwrites an existing value. The child inherits "null" from its parent, and
  // without overwriting it would keep that driver and find a device.
  setenv("ALSOFT_DRIVERS", std::getenv(kNoDeviceMarker) ? "no-such-driver" : "null", 1);
  return true;
}();

// Used for the clips and the loopback device alike. A frame of 0.125 s is exactly 6000 sample
// frames at this rate, so rendering does not drift from engine time through rounding.
constexpr int kRate = 48000;

// A mono sine at `hz` whose amplitude may rise from 0 to `amplitude` over the clip.
std::unique_ptr<AudioClip> MakeSine(float hz, float seconds, float amplitude = 0.5f, bool ramp = false) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> samples(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // With `ramp`, amplitude is proportional to clip time: 0.8 over 2 s gives 0.2 at 0.5 s. A
    // measured peak can therefore be turned back into a position.
    const float a = ramp ? amplitude * t / seconds : amplitude;
    samples[static_cast<size_t>(i)] = a * std::sin(2.0f * 3.14159265f * hz * t);
  }
  return AudioClip::Create("sine", std::move(samples), 1, kRate);
}

// Rendered stereo sound and what the tests read from it.
struct Sound {
  std::vector<float> samples;  // interleaved left, right

  // Steps over the interleaved samples two at a time, starting at `channel` (0 left, 1 right). An
  // empty sound gives 0 instead of dividing by zero.
  float Rms(int channel) const {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = static_cast<size_t>(channel); i < samples.size(); i += 2, ++n) sum += samples[i] * samples[i];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
  }
  // Takes the louder channel, so a sound panned to one side still counts at its full level.
  float Rms() const { return std::max(Rms(0), Rms(1)); }
  float Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
  }
  // Sign changes of the left channel, read with a little hysteresis.
  int ZeroCrossings() const {
    int count = 0;
    int sign = 0;
    for (size_t i = 0; i < samples.size(); i += 2) {
      // A sample within ±0.001 keeps the previous sign, so near-silence adds no crossings. For
      // example 0.2, 0.0005, -0.0005, -0.2 counts once. The sign starts at 0, so the first clear
      // sample sets it without being counted.
      const int now = samples[i] > 1e-3f ? 1 : samples[i] < -1e-3f ? -1 : sign;
      if (sign != 0 && now != sign) ++count;
      sign = now;
    }
    return count;
  }
};

class OpenALBackendTest : public testing::AudioTest {
 protected:
  // The raw pointer is taken before the move, because the AudioSystem owns the back end
  // afterwards. Where loopback is unavailable the skip returns early, and the test body does not
  // run.
  void SetUp() override {
    std::string whyNot;
    auto backend = OpenALAudioBackend::OpenLoopback(kRate, &whyNot);
    if (!backend) GTEST_SKIP() << "No OpenAL loopback rendering here: " << whyNot;
    al = backend.get();
    audio().SetBackend(std::move(backend));
    listener = GameObject::Create("Ears")->AddComponent<AudioListener>();
  }

  AudioSystem& audio() { return Engine::current().GetOrAddSubsystem<AudioSystem>(); }

  // Runs `frames` engine frames, rendering each one's length of sound; returns the sound of
  // the last `keep` of them.
  Sound Run(int frames, int keep = -1) {
    if (keep < 0) keep = frames;
    // Two floats per sample frame: 6000 × 2 = 12000.
    const size_t perFrame = static_cast<size_t>(kFrame * kRate) * 2;
    Sound sound;
    std::vector<float> scratch(perFrame);
    for (int i = 0; i < frames; ++i) {
      // The engine goes first, so the block rendered next reflects the state this frame left.
      engine.Frame(kFrame);
      al->RenderSamples(scratch);
      // Earlier blocks are rendered too and then dropped. Skipping their rendering would leave the
      // device behind the model, while keeping them would mix gain ramps into the measurement.
      if (i >= frames - keep) sound.samples.insert(sound.samples.end(), scratch.begin(), scratch.end());
    }
    return sound;
  }

  // A looping source playing `sound`, set up by `setup` before it is enabled.
  AudioSource* Looping(AudioClip* sound, const std::function<void(AudioSource&)>& setup = {}) {
    // `setup` runs last and can override the clip and the looping. Looping matters because several
    // tests run past the eight frames that a one-second clip lasts.
    AudioSource* source = MakeSource([&](AudioSource& s) {
      s.clip = sound;
      s.loop = true;
      if (setup) setup(s);
    });
    source->Play();
    return source;
  }

  // Borrowed from the AudioSystem, so a test that replaces the back end must point this at the new
  // one.
  OpenALAudioBackend* al = nullptr;
  AudioListener* listener = nullptr;
  std::unique_ptr<AudioClip> tone = MakeSine(500.0f, 1.0f);
};

// Each case starts a new source, lets it sound, applies one change while it plays and compares the
// level with the first case's. The nested mixer groups multiply: 0.5 × 0.5 = 0.25.
TEST_F(OpenALBackendTest, GainFollowsVolumeMixerPauseAndStop) {
  auto group = AudioMixerGroup::Create("Effects", 0.5f);
  auto master = AudioMixerGroup::Create("Master", 0.5f);
  group->parent = master.get();
  struct Case {
    const char* name;
    std::function<void(AudioSource&)> change;
    float expected;  // rms relative to the untouched source
  };
  const Case cases[] = {
      {"untouched", [](AudioSource&) {}, 1.0f},
      {"volume 0.5", [](AudioSource& s) { s.volume = 0.5f; }, 0.5f},
      {"mixer group 0.5 under 0.5", [&](AudioSource& s) { s.outputAudioMixerGroup = group.get(); }, 0.25f},
      {"listener volume 0.5", [](AudioSource&) { AudioListener::SetVolume(0.5f); }, 0.5f},
      {"volume 0", [](AudioSource& s) { s.volume = 0.0f; }, 0.0f},
      {"muted", [](AudioSource& s) { s.mute = true; }, 0.0f},
      {"paused", [](AudioSource& s) { s.Pause(); }, 0.0f},
      {"stopped", [](AudioSource& s) { s.Stop(); }, 0.0f},
      {"global pause", [](AudioSource&) { AudioListener::SetPause(true); }, 0.0f},
      {"global pause ignored", [](AudioSource& s) {
         s.ignoreListenerPause = true;
         AudioListener::SetPause(true);
       }, 1.0f},
  };
  float reference = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* source = Looping(tone.get());
    const Sound before = Run(2, 1);
    // Proves the source was audible first, so the cases that expect 0 cannot pass on a source that
    // was silent anyway.
    EXPECT_GT(before.Rms(), 0.1f);
    // Zero means not yet measured, so the first case sets the reference for the rest.
    if (reference == 0.0f) reference = before.Rms();
    c.change(*source);
    const Sound after = Run(3, 2);  // the first frame ramps to the new gain
    EXPECT_NEAR(after.Rms() / reference, c.expected, 0.03f);
    // Pause and volume belong to the listener as a whole, not to the source, so they would carry
    // over into the next case.
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
    // Ends this case's sound before the next begins, and removes the source while the mixer groups
    // it may point to still exist.
    Object::DestroyImmediate(source->gameObject());
  }
  EXPECT_EQ(al->voicesSounding(), 0);
  EXPECT_EQ(Run(1).Peak(), 0.0f);
}

TEST_F(OpenALBackendTest, PitchScalesTheHeardFrequency) {
  AudioSource* source = Looping(tone.get());
  const int base = Run(3, 2).ZeroCrossings();
  // Two kept frames are 0.25 s, so 500 Hz gives 2 × 500 × 0.25 = 250 crossings.
  EXPECT_NEAR(base, 2 * 500 * 2 * kFrame, 4);  // two crossings a cycle
  for (float pitch : {2.0f, 0.5f, 1.5f}) {
    SCOPED_TRACE(pitch);
    source->pitch = pitch;
    const int crossings = Run(3, 2).ZeroCrossings();
    // The same source keeps playing, so this checks a pitch change on a live voice: pitch 2 should
    // give about 500 crossings and 0.5 about 125.
    EXPECT_NEAR(static_cast<float>(crossings) / static_cast<float>(base), pitch, 0.03f);
  }
  // A pitch of 0 holds the clip still, as the model does.
  source->pitch = 0.0f;
  EXPECT_LT(Run(3, 2).Rms(), 1e-3f);
}

// At yaw 0, +x is to the right and +z is ahead. Turning by 180 swaps the sides, and turning right
// by 90 leaves +z on the left. With a spatial blend of 0, position should make no difference.
TEST_F(OpenALBackendTest, ThreeDSourcesAreHeardFromTheirSideOfTheListener) {
  struct Case {
    const char* name;
    Vector3 position;
    float listenerYaw;
    float spatialBlend;
    int side;  // +1 right louder, -1 left louder, 0 even
  };
  const Case cases[] = {
      {"right", {5, 0, 0}, 0, 1, +1},
      {"left", {-5, 0, 0}, 0, 1, -1},
      {"right, listener turned round", {5, 0, 0}, 180, 1, -1},
      {"ahead, listener turned right", {0, 0, 5}, 90, 1, -1},
      {"right but 2D", {5, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener->transform()->SetRotation(Quaternion::Euler(0, c.listenerYaw, 0));
    AudioSource* source = Looping(tone.get(), [&](AudioSource& s) {
      s.spatialBlend = c.spatialBlend;
      s.minDistance = 10.0f;  // no rolloff at 5 m
      s.transform()->SetPosition(c.position);
    });
    const Sound sound = Run(3, 2);
    const float left = sound.Rms(0);
    const float right = sound.Rms(1);
    // Without this, silence would satisfy the even case, where left and right need only match.
    EXPECT_GT(left + right, 0.1f);
    if (c.side > 0) {
      EXPECT_GT(right, 2.0f * left);
    } else if (c.side < 0) {
      EXPECT_GT(left, 2.0f * right);
    } else {
      EXPECT_NEAR(left, right, 0.01f);
    }
    Object::DestroyImmediate(source->gameObject());
  }
}

// The expected value comes from the source's own `DistanceAttenuation`, so the device is held to
// the engine's curve and not to figures written here. The linear case at 11 lies midway between
// the minimum of 2 and the maximum of 20.
TEST_F(OpenALBackendTest, DistanceGivesTheEnginesRolloff) {
  struct Case {
    const char* name;
    AudioRolloffMode mode;
    float distance;
    float spatialBlend;
  };
  const Case cases[] = {
      {"logarithmic at 4 × min", AudioRolloffMode::Logarithmic, 8.0f, 1.0f},
      {"linear halfway", AudioRolloffMode::Linear, 11.0f, 1.0f},
      {"logarithmic half blended", AudioRolloffMode::Logarithmic, 8.0f, 0.5f},
      {"beyond max", AudioRolloffMode::Linear, 40.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto setup = [&](AudioSource& s) {
      s.spatialBlend = c.spatialBlend;
      s.rolloffMode = c.mode;
      s.minDistance = 2.0f;
      s.maxDistance = 20.0f;
    };
    // Straight ahead, so both channels hear it alike at every distance.
    AudioSource* near = Looping(tone.get(), setup);
    // One metre is inside the minimum distance of 2, which makes this the baseline for the far
    // reading.
    near->transform()->SetPosition({0, 0, 1});
    const float nearRms = Run(3, 2).Rms();
    near->transform()->SetPosition({0, 0, c.distance});
    const float farRms = Run(3, 2).Rms();
    EXPECT_NEAR(farRms / nearRms, near->DistanceAttenuation(c.distance), 0.03f);
    Object::DestroyImmediate(near->gameObject());
  }
}

TEST_F(OpenALBackendTest, DopplerRaisesAnApproachingSourceByItsLevel) {
  // A tenth of the speed of sound toward the listener: 343.3 / (343.3 − 34.33) ≈ 1.111.
  for (float level : {1.0f, 0.0f}) {
    SCOPED_TRACE(level);
    AudioSource* source = Looping(tone.get(), [&](AudioSource& s) {
      s.spatialBlend = 1.0f;
      s.dopplerLevel = level;
      // Far beyond the 200 m starting distance, so moving closer does not change the loudness as
      // well.
      s.minDistance = 1000.0f;
      s.transform()->SetPosition({0, 0, 200});
    });
    const int still = Run(3, 2).ZeroCrossings();
    Sound moving;
    for (int i = 0; i < 4; ++i) {
      // A step of 34.33 × 0.125 ≈ 4.29 m per frame. Four steps cover about 17 m of the 200, so the
      // source is still approaching at the end.
      source->transform()->SetPosition(source->transform()->position() - Vector3(0, 0, 34.33f * kFrame));
      Sound frame = Run(1);
      // The first moving frame is dropped because the change from rest to motion falls in it.
      if (i > 0) moving.samples.insert(moving.samples.end(), frame.samples.begin(), frame.samples.end());
    }
    // Three moving frames are set against two still ones, hence 1.5. If `still` is 250, the same
    // pitch gives 375 crossings and the raised one about 417, a ratio of 1.111. At level 0 the
    // same motion must leave the ratio at 1.
    const float ratio = static_cast<float>(moving.ZeroCrossings()) / (1.5f * static_cast<float>(still));
    EXPECT_NEAR(ratio, level > 0 ? 1.111f : 1.0f, 0.03f);
    Object::DestroyImmediate(source->gameObject());
  }
}

TEST_F(OpenALBackendTest, FiltersCutTheirBandWhenTheDeviceHasEffects) {
  if (!al->hasFilters()) GTEST_SKIP() << "This OpenAL device has no EFX filters";
  auto high = MakeSine(8000.0f, 1.0f);
  auto low = MakeSine(100.0f, 1.0f);
  struct Case {
    const char* name;
    AudioClip* clip;
    bool lowPass;
    float cutoff;
  };
  const Case cases[] = {
      {"low pass at 500 Hz on 8 kHz", high.get(), true, 500.0f},
      {"high pass at 5 kHz on 100 Hz", low.get(), false, 5000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* source = Looping(c.clip);
    // Each tone is compared with its own unfiltered level. Both tones lie far outside the band
    // their filter passes: 8 kHz is sixteen times the low-pass cutoff, and 100 Hz a fiftieth of
    // the high-pass one.
    const float open = Run(3, 2).Rms();
    if (c.lowPass) {
      source->gameObject()->AddComponent<AudioLowPassFilter>()->cutoffFrequency = c.cutoff;
    } else {
      source->gameObject()->AddComponent<AudioHighPassFilter>()->cutoffFrequency = c.cutoff;
    }
    EXPECT_LT(Run(3, 2).Rms(), 0.3f * open);
    // Disabled, the filter is gone again.
    if (c.lowPass) source->GetComponent<AudioLowPassFilter>()->SetEnabled(false);
    if (!c.lowPass) source->GetComponent<AudioHighPassFilter>()->SetEnabled(false);
    EXPECT_NEAR(Run(3, 2).Rms() / open, 1.0f, 0.03f);
    Object::DestroyImmediate(source->gameObject());
  }
}

// A clip whose loudness grows with time shows where the device is in it.
TEST_F(OpenALBackendTest, DevicePositionFollowsTheModelThroughPauseAndSeek) {
  auto ramp = MakeSine(1000.0f, 2.0f, 0.8f, true);
  AudioSource* source = MakeSource([&](AudioSource& s) { s.clip = ramp.get(); });
  source->Play();
  const Sound first = Run(4, 1);
  // The ramp itself rises by 0.4 a second. Measuring the slope from the output includes whatever
  // gain playback applies, so later peaks divided by it read as seconds of clip.
  const float perSecond = first.Peak() / source->time();  // peak heard per second of clip
  source->Pause();
  EXPECT_LT(Run(4, 3).Peak(), 1e-3f);
  source->UnPause();
  // Had the device run on through the four paused frames, it would be 0.5 s ahead here, ten times
  // the tolerance.
  const float resumed = Run(1).Peak() / perSecond;
  EXPECT_NEAR(resumed, source->time(), 0.05f);
  source->SetTime(1.5f);
  // The first frame after the seek is dropped so that sound from before the jump cannot set the
  // peak.
  const float seeked = Run(2, 1).Peak() / perSecond;
  EXPECT_NEAR(seeked, source->time(), 0.05f);
  // The clip ends with the model, and its device source goes back to the pool.
  Run(4);
  // Two frames after the seek to 1.5 s the clip stood near 1.75 s, so four more frames go past its
  // 2 s end.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(al->voicesSounding(), 0);
  EXPECT_EQ(Run(1).Peak(), 0.0f);
}

TEST_F(OpenALBackendTest, OneShotsSoundBesideTheMainVoiceAndEndByThemselves) {
  auto blip = MakeSine(2000.0f, 0.25f);
  AudioSource* source = MakeSource([](AudioSource& s) { s.clip = nullptr; });
  source->PlayOneShot(blip.get(), 0.5f);
  source->PlayOneShot(blip.get(), 0.5f);
  // Both voices count before a frame has run, and they share one source that has no clip of its
  // own.
  EXPECT_EQ(al->voicesSounding(), 2);
  EXPECT_GT(Run(1).Rms(), 0.1f);
  // Three frames, 0.375 s in total, outlast the 0.25 s blips.
  Run(2);
  EXPECT_EQ(al->voicesSounding(), 0);
  EXPECT_EQ(Run(1).Peak(), 0.0f);

  // Swapping back ends leaves nothing behind in the old one.
  source->clip = tone.get();
  source->loop = true;
  source->Play();
  audio().SetBackend(nullptr);
  std::string whyNot;
  auto again = OpenALAudioBackend::OpenLoopback(kRate, &whyNot);
  ASSERT_TRUE(again) << whyNot;
  // The old pointer must not be used once its back end has been replaced. This is set before the
  // move, as in `SetUp`.
  al = again.get();
  audio().SetBackend(std::move(again));
  // No new `Play` and no frame come in between: attaching a back end is enough to start the source
  // that is already playing.
  EXPECT_EQ(al->voicesSounding(), 1);
  EXPECT_GT(Run(2, 1).Rms(), 0.1f);
}

// The sources cover blends from 0 to 0.875, and every second one has a low-pass filter, so the
// different kinds of voice update are exercised together.
TEST_F(OpenALBackendTest, SyncDoesNotAllocate) {
  auto blip = MakeSine(2000.0f, 0.25f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 8; ++i) {
    sources.push_back(Looping(tone.get(), [&](AudioSource& s) {
      s.spatialBlend = i * 0.125f;
      s.transform()->SetPosition({static_cast<float>(i), 0, 3});
    }));
    if (i % 2) sources.back()->gameObject()->AddComponent<AudioLowPassFilter>();
  }
  // A first frame and the one-shot starts come before the counter, so the cost of setting voices
  // up stays out of the count.
  Run(1);
  for (AudioSource* source : sources) source->PlayOneShot(blip.get());
  std::vector<float> scratch(static_cast<size_t>(kFrame * kRate) * 2);
  testing::AllocationCounter counter;
  for (int frame = 0; frame < 4; ++frame) {
    for (AudioSource* source : sources) source->transform()->SetPosition(source->transform()->position() + Vector3(0, 0, 1));
    // Calls the audio step directly instead of running a whole engine frame, so allocations by
    // other subsystems cannot affect the result.
    audio().AfterLateUpdate();
    al->RenderSamples(scratch);
  }
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(al->voicesSounding(), 8);  // the one-shots ran out and gave their device sources back
}

// The default device here is OpenAL's null driver: everything runs, nothing is heard or logged.
TEST(OpenALDefaultDeviceTest, NullDriverPlaysSilentlyWithoutComplaint) {
  Debug::SetStderrEnabled(false);
  // Declared outside the inner scope, so the engine is torn down before the entries are checked
  // and anything logged during shutdown counts too.
  ScopedLogCapture log;
  {
    // Declared before the engine so that it outlives the source using it.
    auto clip = MakeSine(500.0f, 0.5f);
    Engine engine;
    auto backend = OpenALAudioBackend::OpenDefaultDevice();
    ASSERT_TRUE(backend);
    EXPECT_FALSE(backend->isLoopback());
    OpenALAudioBackend* al = backend.get();
    engine.GetOrAddSubsystem<AudioSystem>().SetBackend(std::move(backend));
    GameObject* object = GameObject::Create("Source");
    object->SetActive(false);
    object->AddComponent<AudioSource>()->clip = clip.get();
    object->SetActive(true);  // plays on awake
    engine.Frame(0.125f);
    EXPECT_EQ(al->voicesSounding(), 1);
    // With the frame above this makes 0.625 s of engine time, past the end of the 0.5 s clip.
    for (int i = 0; i < 4; ++i) engine.Frame(0.125f);
    EXPECT_EQ(al->voicesSounding(), 0);
  }
  EXPECT_TRUE(log.sink().entries().empty());
  Debug::SetStderrEnabled(true);
}

// With no device at all the game runs silent and says so once.
TEST(OpenALDefaultDeviceDeathTest, NoDeviceLogsOneLineAndGivesNoBackend) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, which reads the marker
  // Set before the child starts, so it inherits the marker. This process made its own driver
  // choice at startup and is unaffected.
  setenv(kNoDeviceMarker, "1", 1);
  // The exit code carries both conditions, no back end and exactly one log entry. The entry's text
  // is printed to stderr because that is where the death test looks for its pattern.
  EXPECT_EXIT(
      {
        ScopedLogCapture log;
        Debug::SetStderrEnabled(false);
        const bool none = CreateOpenALBackend() == nullptr;
        const bool oneLine = log.sink().entries().size() == 1;
        std::fprintf(stderr, "%s", log.sink().entries().empty() ? "" : log.sink().entries()[0].message.c_str());
        std::exit(none && oneLine ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "No sound device could be opened: the game runs silent.");
  // Keeps the marker from reaching child processes that later tests may start.
  unsetenv(kNoDeviceMarker);
}

}  // namespace
}  // namespace cw
