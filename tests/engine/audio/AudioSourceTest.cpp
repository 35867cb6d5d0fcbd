/*
 * Steps audio sources through playback in fixed frames and checks the position, state flags and
 * one-shot list they report after each stretch. MakeSource hands out a source with a one-second
 * clip, after an optional callback has changed its settings; the shorter clip, half, serves for
 * one-shots. A frame lasts 0.125 s, so at normal pitch the long clip ends after 8 frames and the
 * short one after 4, and the expected positions follow from that. The later tests need little or
 * no stepping: they ask the source directly for its volume, attenuation, filters and published
 * fields, or look at a copy of it.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace cw {
namespace {

using AudioSourceTest = testing::AudioTest;

TEST_F(AudioSourceTest, NonLoopingClipStopsAtItsEndScaledByPitch) {
  struct Case {
    float pitch;
    int framesToEnd;
  };
  for (const Case& c : {Case{1.0f, 8}, Case{2.0f, 4}, Case{0.5f, 16}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource* source = MakeSource([&](AudioSource& s) { s.pitch = c.pitch; });
    source->Play();
    // One frame short of the end the source must still play. The position is in clip seconds, not
    // elapsed ones: at pitch 2, three frames give 3 * 0.125 * 2 = 0.75.
    Frames(c.framesToEnd - 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), static_cast<float>(c.framesToEnd - 1) * kFrame * c.pitch);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    // Running out rewinds the source, so its position reads 0 and not the clip's length.
    EXPECT_EQ(source->time(), 0.0f);
  }
  // A negative pitch holds the clip still rather than running it backwards.
  AudioSource* backwards = MakeSource([](AudioSource& s) { s.pitch = -1.0f; });
  backwards->Play();
  // Twenty frames would end this clip twice over at pitch 1, so still playing at 0 shows that the
  // clip is held and neither finished nor wrapped.
  Frames(20);
  EXPECT_TRUE(backwards->isPlaying());
  EXPECT_EQ(backwards->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndKeepsPlaying) {
  AudioSource* source = MakeSource([](AudioSource& s) { s.loop = true; });
  source->Play();
  // Ten frames are 1.25 s. The wrap keeps the 0.25 s beyond the end and does not restart at 0,
  // which is sample 250 at 1000 Hz.
  Frames(10);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  EXPECT_EQ(source->timeSamples(), 250);
  // Turning loop off while it plays lets it run out at the next end.
  source->loop = false;
  // From 0.25 s, five frames reach 0.875 s, still inside the clip; the sixth reaches 1 s and ends
  // it.
  Frames(5);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseFreezesThePositionUntilUnPause) {
  AudioSource* source = MakeSource();
  source->Play();
  Frames(2);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Longer than the whole clip, so a pause that only hid the playing flag while the position ran
  // on would show up here.
  Frames(20);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FLOAT_EQ(source->time(), 0.375f);
  // Play on a paused source starts over and plays.
  source->Pause();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

// The pause falls 2 frames in and lasts 6. That is long enough for the half-second one-shot to run
// out if it were not held, and for the source that ignores the pause to complete its loop.
TEST_F(AudioSourceTest, GlobalPauseHoldsEverySourceButThoseIgnoringIt) {
  AudioSource* held = MakeSource([](AudioSource& s) { s.loop = true; });
  AudioSource* ignoring = MakeSource([](AudioSource& s) {
    s.loop = true;
    s.ignoreListenerPause = true;
  });
  held->Play();
  ignoring->Play();
  held->PlayOneShot(half.get());
  Frames(2);
  AudioListener::SetPause(true);
  Frames(6);
  EXPECT_FLOAT_EQ(held->time(), 0.25f);
  EXPECT_EQ(held->oneShots().size(), 1u);  // the one-shot is held too
  EXPECT_TRUE(held->isHalted());
  EXPECT_TRUE(held->isPlaying());  // held, not stopped
  EXPECT_FLOAT_EQ(ignoring->time(), 0.0f);  // 8 frames: wrapped at 1 s
  EXPECT_FALSE(ignoring->isHalted());
  AudioListener::SetPause(false);
  // The held source goes on from 0.25 s by a single frame; the paused time is not caught up.
  Frames(1);
  EXPECT_FLOAT_EQ(held->time(), 0.375f);
}

TEST_F(AudioSourceTest, AudioRunsOnUnscaledTimeWhileTheGameIsFrozen) {
  Time::SetTimeScale(0.0f);
  AudioSource* source = MakeSource();
  AudioSource* delayed = MakeSource();
  source->Play();
  // The 0.5 s delay uses up four frames, so the clip is still at 0 after them and makes its first
  // 0.125 s on the fifth. The delay too is counted in unscaled time, or it would never run out at
  // time scale 0.
  delayed->PlayDelayed(0.5f);
  EXPECT_TRUE(delayed->isPlaying());  // waiting counts as playing
  Frames(4);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  EXPECT_EQ(delayed->time(), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(delayed->time(), 0.125f);
  // What the game uses to freeze sound is the global pause.
  AudioListener::SetPause(true);
  // The source stood at 0.625 s after five frames and stays there, since the global pause holds it
  // where the zero time scale did not.
  Frames(2);
  EXPECT_FLOAT_EQ(source->time(), 0.625f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEachEnableAndStopsOnDeactivate) {
  // The source already plays when MakeSource returns, with no frame run. That works because the
  // callback sets playOnAwake before the source is first enabled; setting it afterwards would be
  // too late for this check.
  AudioSource* source = MakeSource([](AudioSource& s) { s.playOnAwake = true; });
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  // Added so that disabling the component has a one-shot to clear as well as the main voice.
  source->PlayOneShot(half.get());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->oneShots().empty());

  // Play on a disabled source is refused with a message and does not wait for the next enable.
  ScopedLogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, OneShotsEndOnTheirOwnWhileTheMainVoiceGoesOn) {
  AudioSource* source = MakeSource([](AudioSource& s) { s.loop = true; });
  source->Play();
  // The first one-shot starts one frame before the second, so they end on frames 4 and 5. The list
  // therefore holds one entry after three more frames and none after the fourth, while the looping
  // main voice reaches 5 * 0.125 = 0.625 s.
  source->PlayOneShot(half.get(), 0.5f);
  Frames(1);
  source->PlayOneShot(half.get());
  ASSERT_EQ(source->oneShots().size(), 2u);
  EXPECT_EQ(source->oneShots()[0].volumeScale, 0.5f);
  Frames(3);
  EXPECT_EQ(source->oneShots().size(), 1u);
  Frames(1);
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.625f);

  // A one-shot alone keeps the source playing until it ends; Stop ends it early.
  AudioSource* shots = MakeSource([](AudioSource& s) { s.clip = nullptr; });
  shots->Play();
  EXPECT_FALSE(shots->isPlaying());  // no clip: nothing plays
  shots->PlayOneShot(half.get());
  EXPECT_TRUE(shots->isPlaying());
  Frames(4);
  EXPECT_FALSE(shots->isPlaying());
  shots->PlayOneShot(half.get());
  // Two one-shots of different length are left sounding, so Stop has to clear the whole list and
  // not just the next to end.
  shots->PlayOneShot(clip.get());
  shots->Stop();
  EXPECT_FALSE(shots->isPlaying());
  EXPECT_TRUE(shots->oneShots().empty());

  ScopedLogCapture log;
  // A null clip adds no entry to the list and is reported in the log.
  shots->PlayOneShot(nullptr);
  EXPECT_TRUE(shots->oneShots().empty());
  EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip."));
}

// The frame's pass skips sources with nothing sounding without looking at them: a source
// that starts after a long silence, or whose place in the system's list another took, must
// still move on.
TEST_F(AudioSourceTest, SourcesMoveOnWhenTheyStartAfterSilenceOrChangePlace) {
  // The order of creation matters: moved must be the last of the three, so that it is the one
  // shifted when first leaves.
  AudioSource* first = MakeSource([](AudioSource& s) { s.loop = true; });
  AudioSource* late = MakeSource([](AudioSource& s) { s.loop = true; });
  AudioSource* moved = MakeSource([](AudioSource& s) { s.loop = true; });
  moved->Play();
  // Only moved is sounding here. The 20 silent frames must not be added to late when it starts: it
  // has to read 2 frames, while moved has 22, or 2.75 s, which wraps to 0.75 s.
  Frames(20);
  EXPECT_EQ(late->time(), 0.0f) << "silent: nothing moves";
  late->Play();
  Frames(2);
  EXPECT_FLOAT_EQ(late->time(), 2 * kFrame) << "started after a long silence";
  EXPECT_FLOAT_EQ(moved->time(), std::fmod(22 * kFrame, 1.0f));

  first->gameObject()->SetActive(false);  // leaves; the last source takes its place
  Frames(1);
  EXPECT_FLOAT_EQ(moved->time(), std::fmod(23 * kFrame, 1.0f)) << "in another's place";
  // By now late has run three frames. The paused one adds nothing and the one after UnPause makes
  // four, or 0.5 s.
  late->Pause();
  Frames(1);
  late->UnPause();
  Frames(1);
  EXPECT_FLOAT_EQ(late->time(), 4 * kFrame) << "held while paused, on after";
  // Stop silences the main voice, leaving the one-shot as the only reason to keep visiting this
  // source. It has to advance for its four frames and then let the source fall silent.
  late->Stop();
  late->PlayOneShot(half.get());
  Frames(3);
  EXPECT_TRUE(late->isPlaying());
  Frames(1);
  EXPECT_FALSE(late->isPlaying()) << "a one-shot alone ends by itself";
  first->gameObject()->SetActive(true);
  first->Play();
  Frames(1);
  EXPECT_FLOAT_EQ(first->time(), kFrame) << "back in the list";
}

TEST_F(AudioSourceTest, SeeksAndRestarts) {
  AudioSource* source = MakeSource();
  source->Play();
  Frames(2);
  source->Play();  // again while playing: from the start
  EXPECT_EQ(source->time(), 0.0f);
  // A seek while playing carries on from the new place: from 0.75 s two frames reach the end at 1
  // s.
  source->SetTime(0.75f);
  EXPECT_EQ(source->timeSamples(), 750);
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  source->SetTime(7.0f);  // stopped: where the next Play starts, clamped to the clip
  EXPECT_EQ(source->time(), 1.0f);
  // A position set on a stopped source is kept for the next Play, which starts at sample 500, or
  // 0.5 s. Stop rewinds, so the Play after it starts at 0.
  source->SetTimeSamples(500);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.5f);
  source->Stop();
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  // A clip that goes away ends the voice playing it.
  clip.reset();
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

// The result is the source's volume, limited to 1, times each group up the chain, times the
// listener's volume, or 0 when muted. Effects under Master gives 1 * 0.8 * 0.5 = 0.4; half volume
// through Master with the listener at 0.5 gives 0.125.
TEST_F(AudioSourceTest, EffectiveVolumeMultipliesGroupsMuteAndTheListener) {
  auto master = AudioMixerGroup::Create("Master", 0.5f);
  auto effects = AudioMixerGroup::Create("Effects", 0.8f, master.get());
  struct Case {
    float volume;
    AudioMixerGroup* group;
    bool mute;
    float listener;
    float expected;
  };
  const Case cases[] = {
      {0.5f, nullptr, false, 1.0f, 0.5f}, {1.0f, effects.get(), false, 1.0f, 0.4f},
      {1.0f, effects.get(), true, 1.0f, 0.0f}, {0.5f, master.get(), false, 0.5f, 0.125f},
      {3.0f, nullptr, false, 1.0f, 1.0f},  // clamped
  };
  AudioSource* source = MakeSource();
  // One source serves every case, so each pass sets all four inputs, the listener's global volume
  // among them, and nothing carries over from the case before.
  for (const Case& c : cases) {
    source->volume = c.volume;
    source->outputAudioMixerGroup = c.group;
    source->mute = c.mute;
    AudioListener::SetVolume(c.listener);
    EXPECT_FLOAT_EQ(source->effectiveVolume(), c.expected) << c.volume << " " << c.mute << " " << c.listener;
  }
}

// With minDistance at 1 and maxDistance at 10, Logarithmic gives 1 / distance, so 0.25 at 4.
// Linear falls evenly between the two: (10 - 5.5) / 9 = 0.5. Custom reads the curve at distance /
// maxDistance, so 2.5 looks up 0.25 and gets 0.75. The blend then mixes the result with full
// volume: half of 0.25 and half of 1 make 0.625.
TEST_F(AudioSourceTest, DistanceAttenuationFollowsTheRolloffMode) {
  struct Case {
    AudioRolloffMode mode;
    float blend;
    float distance;
    float expected;
  };
  const Case cases[] = {
      {AudioRolloffMode::Logarithmic, 1.0f, 0.5f, 1.0f},  {AudioRolloffMode::Logarithmic, 1.0f, 4.0f, 0.25f},
      {AudioRolloffMode::Logarithmic, 1.0f, 50.0f, 0.1f},  // held beyond maxDistance
      {AudioRolloffMode::Logarithmic, 0.5f, 4.0f, 0.625f}, {AudioRolloffMode::Logarithmic, 0.0f, 9.0f, 1.0f},
      {AudioRolloffMode::Linear, 1.0f, 5.5f, 0.5f},        {AudioRolloffMode::Linear, 1.0f, 20.0f, 0.0f},
      {AudioRolloffMode::Custom, 1.0f, 2.5f, 0.75f},
  };
  AudioSource* source = MakeSource([](AudioSource& s) {
    s.maxDistance = 10.0f;
    s.customRolloffCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  });
  for (const Case& c : cases) {
    source->rolloffMode = c.mode;
    source->spatialBlend = c.blend;
    EXPECT_NEAR(source->DistanceAttenuation(c.distance), c.expected, 1e-5f)
        << static_cast<int>(c.mode) << " at " << c.distance << " blend " << c.blend;
  }
}

// The answer follows the object's present state: a filter added later is found, and one disabled
// or destroyed is dropped, with no frame run in between.
TEST_F(AudioSourceTest, FindsTheEnabledFiltersOnItsObject) {
  AudioSource* source = MakeSource();
  EXPECT_EQ(source->lowPassFilter(), nullptr);
  auto* lowPass = source->gameObject()->AddComponent<AudioLowPassFilter>();  // after the source
  EXPECT_EQ(source->lowPassFilter(), lowPass);
  EXPECT_EQ(source->highPassFilter(), nullptr);
  lowPass->SetEnabled(false);
  EXPECT_EQ(source->lowPassFilter(), nullptr);
  auto* highPass = source->gameObject()->AddComponent<AudioHighPassFilter>();
  EXPECT_EQ(source->highPassFilter(), highPass);
  Object::DestroyImmediate(highPass);
  EXPECT_EQ(source->highPassFilter(), nullptr);
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsButNotThePlayback) {
  AudioSource* source = MakeSource([](AudioSource& s) {
    s.loop = true;
    s.volume = 0.3f;
  });
  // The original is given a main voice and a one-shot first, so that there is playback a copy
  // could wrongly take over.
  source->Play();
  source->PlayOneShot(half.get());
  Frames(1);
  GameObject* copy = Instantiate(source->gameObject());
  auto* copied = copy->GetComponent<AudioSource>();
  EXPECT_EQ(copied->clip, clip.get());
  EXPECT_EQ(copied->volume, 0.3f);
  EXPECT_TRUE(copied->loop);
  EXPECT_FALSE(copied->isPlaying());
  EXPECT_TRUE(copied->oneShots().empty());
  // The copy is listed in the system in its own right, silent though it is.
  EXPECT_EQ(Engine::current().GetOrAddSubsystem<AudioSystem>().sources().size(), 2u);
}

// The names the scene settings and the automation scripts use.
TEST_F(AudioSourceTest, PublishesItsFieldsByName) {
  struct Names final : FieldVisitor {
    std::vector<std::string> seen;
    std::vector<std::string_view> rolloffNames;
    void Visit(std::string_view name, bool&) override { seen.emplace_back(name); }
    void Visit(std::string_view name, int&) override { seen.emplace_back(name); }
    void Visit(std::string_view name, float&) override { seen.emplace_back(name); }
    void Visit(std::string_view name, PtrBase&) override { seen.emplace_back(name); }
    void Visit(std::string_view name, const EnumField& field) override {
      seen.emplace_back(name);
      rolloffNames.assign(field.names.begin(), field.names.end());
    }
  } names;
  // The names are compared as an ordered list, so adding, renaming or reordering a field fails
  // here as surely as dropping one. The rolloff names are kept as views and must outlast the
  // visit.
  MakeSource()->VisitFields(names);
  EXPECT_EQ(names.seen, (std::vector<std::string>{"clip", "volume", "pitch", "loop", "playOnAwake", "mute",
                                                  "spatialBlend", "minDistance", "maxDistance", "dopplerLevel",
                                                  "priority", "rolloffMode", "outputAudioMixerGroup",
                                                  "ignoreListenerPause"}));
  EXPECT_EQ(names.rolloffNames, (std::vector<std::string_view>{"Logarithmic", "Linear", "Custom"}));
}

}  // namespace
}  // namespace cw
