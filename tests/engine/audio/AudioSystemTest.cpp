/*
 * Checks what the audio system tells its back end and how it chooses the listener. A recording
 * back end is installed in place of a real one and turns each source and voice notice into a line
 * of text, so a test can compare the whole sequence in order; the per-frame Sync is kept apart as
 * a count and its latest arguments. Sources are then played, stepped and removed to provoke those
 * notices. The remaining tests set the listener's global settings by name and count allocations
 * during the system's frame pass.
 */
#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/ComponentClasses.h"
#include "engine/core/Fields.h"
#include "engine/core/StringUtil.h"
#include "tests/support/AllocationCounter.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace cw {
namespace {

// Writes what the back end hears as lines of text.
class RecordingBackend final : public AudioBackend {
 public:
  void SourceAdded(AudioSource& source) override { events.push_back("add " + source.gameObject()->name()); }
  void SourceRemoved(AudioSource& source) override { events.push_back("remove " + source.gameObject()->name()); }
  // A voice whose clip is null is written as "?", so the notice is still recorded and nothing is
  // read through the null pointer.
  void VoiceStarted(AudioSource& source, const AudioVoice& voice) override {
    events.push_back(Str("start ", voice.clip ? voice.clip->name() : "?", " at ", voice.time));
  }
  void VoiceStopped(AudioSource& source, const AudioVoice& voice) override {
    events.push_back(Str("stop ", voice.clip ? voice.clip->name() : "?"));
  }
  // Sync comes on each frame, so it stays out of events, where it would bury the notices. Just the
  // latest source count and listener are kept.
  void Sync(std::span<AudioSource* const> sources, const AudioListener* listener) override {
    ++syncs;
    synced = sources.size();
    heard = listener;
  }
  int syncs = 0;
  size_t synced = 0;
  const AudioListener* heard = nullptr;
  std::vector<std::string> events;
};

class AudioSystemTest : public testing::AudioTest {
 protected:
  AudioSystem& system() { return Engine::current().GetOrAddSubsystem<AudioSystem>(); }
  // Installs a recording back end; the audio system owns it.
  RecordingBackend& Record() {
    auto backend = std::make_unique<RecordingBackend>();
    // The reference is taken before the pointer is moved away. It stays good afterwards because
    // ownership moves, not the object, but it should not be used once another back end is
    // installed.
    RecordingBackend& ref = *backend;
    system().SetBackend(std::move(backend));
    return ref;
  }
};

TEST_F(AudioSystemTest, BackendHearsSourcesAndVoicesAsTheyComeAndGo) {
  RecordingBackend& backend = Record();
  AudioSource* source = MakeSource();
  source->Play();
  source->PlayOneShot(half.get());
  source->PlayDelayed(0.25f);  // replaces the main voice; starts two frames on
  Frames(2);
  EXPECT_EQ(backend.syncs, 2);
  EXPECT_EQ(backend.synced, 1u);
  // A seek reaches the back end as another start of the same voice at the new position, with no
  // stop before it.
  source->SetTime(0.5f);
  // These two frames and the two before make 0.5 s, the length of the one-shot.
  Frames(2);  // the one-shot runs out
  source->gameObject()->SetActive(false);
  EXPECT_EQ(backend.events,
            (std::vector<std::string>{"add Source", "start one-second at 0", "start half-second at 0",
                                      "stop one-second", "start one-second at 0", "start one-second at 0.5",
                                      "stop half-second", "stop one-second", "remove Source"}));
  Frames(1);
  EXPECT_EQ(backend.synced, 0u);

  // A new back end hears of what already sounds.
  source->gameObject()->SetActive(true);
  source->Play();
  RecordingBackend& next = Record();
  EXPECT_EQ(next.events, (std::vector<std::string>{"add Source", "start one-second at 0"}));
  // Cleared so that the next comparison holds only what destroying the object causes: the voice is
  // stopped first and the source removed after it.
  next.events.clear();
  Object::Destroy(source->gameObject());
  Frames(1);
  EXPECT_EQ(next.events, (std::vector<std::string>{"stop one-second", "remove Source"}));
  EXPECT_TRUE(system().sources().empty());
}

TEST_F(AudioSystemTest, TheLastEnabledListenerHears) {
  RecordingBackend& backend = Record();
  EXPECT_EQ(AudioListener::active(), nullptr);
  auto* first = GameObject::Create("Camera")->AddComponent<AudioListener>();
  auto* second = GameObject::Create("Cockpit")->AddComponent<AudioListener>();
  MakeSource();
  Frames(1);
  EXPECT_EQ(backend.heard, second);
  // The choice goes by the latest enable. Disabling the second falls back to the first, which was
  // enabled all along, and enabling it again puts it back in front.
  second->SetEnabled(false);
  EXPECT_EQ(AudioListener::active(), first);
  second->SetEnabled(true);
  EXPECT_EQ(AudioListener::active(), second);
  Object::DestroyImmediate(second->gameObject());
  Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(AudioListener::active(), nullptr);
}

// The scripts set the global pause as a static field of the class.
TEST_F(AudioSystemTest, GlobalSettingsAreStaticFieldsOfTheListener) {
  // The visitor gets each field by reference, so assigning to value changes the setting itself.
  struct SetPause final : FieldVisitor {
    void Visit(std::string_view name, bool& value) override {
      if (name == "pause") value = true;
    }
    void Visit(std::string_view name, float& value) override {
      if (name == "volume") value = 0.25f;
    }
  } set;
  const ComponentClassInfo* info = ComponentClasses::Find("AudioListener");
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->staticFields, nullptr);
  // No listener is created in this test: the static fields are reached through the class's entry
  // alone.
  info->staticFields(set);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(AudioListener::volume(), 0.25f);
}

TEST_F(AudioSystemTest, AdvancingDoesNotAllocate) {
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 8; ++i) {
    sources.push_back(MakeSource([](AudioSource& s) { s.loop = true; }));
    sources.back()->Play();
  }
  // A full frame runs before counting starts, so that work done on the first pass is not counted.
  Frames(1);
  // Fill the one-shot lists to the size they will have, then let them run out while counting.
  for (AudioSource* source : sources) {
    for (int k = 0; k < 3; ++k) source->PlayOneShot(half.get());
  }
  // The system is looked up before the counter exists, and its pass is called directly, so the
  // count covers neither the lookup nor the rest of an engine frame.
  AudioSystem& audio = system();
  testing::AllocationCounter counter;
  // Eight passes are more than the half-second one-shots last, so the count also covers their
  // removal, as the empty list below confirms.
  for (int frame = 0; frame < 8; ++frame) audio.AfterLateUpdate();
  EXPECT_EQ(counter.count(), 0);
  EXPECT_TRUE(sources[0]->oneShots().empty());
}

}  // namespace
}  // namespace cw
