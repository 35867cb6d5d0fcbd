// Components that leave their frame hooks while they have nothing to do, and come back when
// woken: in the pass that woke them when their turn had not come yet, never twice in one.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/core/EngineTestSupport.h"

namespace cw::testing {
namespace {

// Writes "<label>.<Hook>" for its frame hooks and runs `onUpdate` after writing.
class Sleeper : public Component {
  CW_COMPONENT(Sleeper)

 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  std::function<void()> onUpdate;

  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnEnable() override { Note("OnEnable"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

class IdleFrameHooksTest : public EngineTest {
 protected:
  Sleeper* Add(const char* label) {
    GameObject* object = GameObject::Create(label);
    auto* sleeper = object->AddComponent<Sleeper>();
    sleeper->journal = &journal;
    sleeper->label = label;
    return sleeper;
  }
  // One frame of exactly one fixed step.
  std::vector<std::string> Frame() {
    journal.clear();
    engine.Frame(engine.time().fixedDeltaTime);
    return journal;
  }
};

using Hooks = std::vector<std::string>;

TEST_F(IdleFrameHooksTest, AnIdleComponentGetsNoFrameHooksUntilWokenAndStaysEnabled) {
  Sleeper* a = Add("A");
  Add("B");
  Frame();  // both start
  a->IdleFrameHooks();
  EXPECT_TRUE(a->frameHooksIdle());
  EXPECT_TRUE(a->isActiveAndEnabled());
  EXPECT_EQ(Frame(), (Hooks{"B.FixedUpdate", "B.Update", "B.LateUpdate"}));
  Frame();  // the gaps are closed at a frame's end: nothing moves
  EXPECT_EQ(engine.listedCount(1), 1u);

  // Woken, it follows the ones that never slept.
  a->WakeFrameHooks();
  EXPECT_EQ(Frame(), (Hooks{"B.FixedUpdate", "A.FixedUpdate", "B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"}));

  // Switched off and on while idle, it comes back awake.
  a->IdleFrameHooks();
  a->SetEnabled(false);
  EXPECT_FALSE(a->frameHooksIdle());
  a->SetEnabled(true);
  EXPECT_EQ(Frame(), (Hooks{"B.FixedUpdate", "A.FixedUpdate", "B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"}));
}

TEST_F(IdleFrameHooksTest, OneWokenInAPassBeforeItsTurnRunsInThatPassAndNeverTwice) {
  Sleeper* waker = Add("Waker");
  Sleeper* late = Add("Late");
  Sleeper* early = Add("Early");  // listed last: idles, is woken after its turn, in the same pass
  Frame();
  late->IdleFrameHooks();
  waker->onUpdate = [&] { late->WakeFrameHooks(); };
  Hooks hooks = Frame();
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Late.Update"), 1) << "woken by one before it: runs now";
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Late.LateUpdate"), 1);
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Late.FixedUpdate"), 0) << "the fixed step had passed";

  // Idling after its own turn and woken later in the pass: its turn is over for this frame.
  waker->onUpdate = nullptr;
  early->onUpdate = [&] { early->IdleFrameHooks(); };
  late->onUpdate = [&] { early->WakeFrameHooks(); };
  hooks = Frame();
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Early.Update"), 1);
  early->onUpdate = nullptr;
  late->onUpdate = nullptr;
  hooks = Frame();
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Early.Update"), 1) << "and awake from then on";

  // Idled and woken again before its turn: one turn, in the gap's stead.
  waker->onUpdate = [&] {
    early->IdleFrameHooks();
    early->WakeFrameHooks();
  };
  hooks = Frame();
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Early.Update"), 1);
}

}  // namespace
}  // namespace cw::testing
