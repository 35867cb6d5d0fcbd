/*
 * Checks work that is spread over time: coroutines with several kinds of wait, calls made by
 * Invoke and InvokeRepeating, and delayed destruction. Sequencer adds a word to its events as a
 * step or timed call runs, and the tests move time on with Run or Frames and compare that list.
 * Timed waits and calls go by scaled time, so a time scale of 0 holds them. Deactivating an object
 * ends its coroutines, while its timed calls go on until it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace cw::testing {
namespace {

// Notes the frame-time moments at which its coroutine and timed calls ran.
class Sequencer : public Component {
  CW_COMPONENT(Sequencer)

 public:
  std::vector<std::string> events;

  // The body runs inside StartCoroutine as far as the first wait, so "begin" is there before any
  // frame.
  Coroutine Timed() {
    events.push_back("begin");
    co_await WaitForSeconds{1.0f};
    events.push_back("after 1 s");
    co_await NextFrame{};
    events.push_back("next frame");
    co_await WaitForFixedUpdate{};
    events.push_back("fixed step");
    co_await WaitForEndOfFrame{};
    events.push_back("end of frame");
  }
  void Ring() { events.push_back("ring"); }
  void Tick() { events.push_back("tick"); }
};

class TimedWorkTest : public EngineTest {
 protected:
  Sequencer* MakeSequencer() { return GameObject::Create("Seq")->AddComponent<Sequencer>(); }
};

TEST_F(TimedWorkTest, CoroutineRunsToItsFirstWaitAndThenThroughEachKindOfWait) {
  Sequencer* seq = MakeSequencer();
  seq->StartCoroutine(seq->Timed());
  EXPECT_EQ(seq->events, (std::vector<std::string>{"begin"}));
  Run(0.9f);
  EXPECT_EQ(seq->events.size(), 1u);
  // Goes frame by frame and stops as soon as the wait ends, so the time checked next is that of
  // the very frame that resumed it. The limit of 20 keeps a broken wait from looping forever.
  for (int i = 0; i < 20 && seq->events.size() < 2; ++i) Frames(1);
  EXPECT_NEAR(Time::time(), 1.0f, 1.0f / 60.0f);
  EXPECT_EQ(seq->events, (std::vector<std::string>{"begin", "after 1 s"}));
  Frames(1);
  EXPECT_EQ(seq->events.back(), "next frame");
  // A fixed step need not fall in every frame, so the last two waits get a few frames to finish.
  Frames(3);
  EXPECT_EQ(seq->events, (std::vector<std::string>{"begin", "after 1 s", "next frame", "fixed step", "end of frame"}));
  EXPECT_EQ(engine.coroutineCount(), 0u);
}

TEST_F(TimedWorkTest, WaitsAndTimedCallsFreezeAtTimeScaleZeroAndGoOnAfter) {
  Sequencer* seq = MakeSequencer();
  seq->StartCoroutine(seq->Timed());
  seq->Invoke(&Sequencer::Ring, 1.0f);
  Run(0.5f);
  Time::SetTimeScale(0.0f);
  Run(10.0f);
  EXPECT_EQ(seq->events, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(seq->IsInvoking(&Sequencer::Ring));
  Time::SetTimeScale(1.0f);
  // 0.5 s before the freeze and 0.6 s after it make 1.1 s, past the 1 s both are waiting for.
  Run(0.6f);
  // Must stop the test on failure, since the next check reads three elements. Later events may
  // follow them as the coroutine goes on.
  ASSERT_GE(seq->events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(seq->events.begin(), seq->events.begin() + 3),
            (std::vector<std::string>{"begin", "after 1 s", "ring"}));
}

TEST_F(TimedWorkTest, InvokeRepeatingAndCancel) {
  Sequencer* seq = MakeSequencer();
  seq->InvokeRepeating(&Sequencer::Tick, 0.5f, 0.25f);
  seq->Invoke(&Sequencer::Ring, 0.3f);
  // The extra 0.01 s makes sure that the third tick has fallen due.
  Run(1.01f);  // ticks at 0.5, 0.75, 1.0
  EXPECT_EQ(std::count(seq->events.begin(), seq->events.end(), "tick"), 3);
  seq->CancelInvoke(&Sequencer::Tick);
  EXPECT_FALSE(seq->IsInvoking(&Sequencer::Tick));
  Run(1.0f);
  EXPECT_EQ(std::count(seq->events.begin(), seq->events.end(), "tick"), 3);
  EXPECT_EQ(std::count(seq->events.begin(), seq->events.end(), "ring"), 1);
}

TEST_F(TimedWorkTest, CoroutinesStopWithTheirObjectWhileTimedCallsStopOnlyWhenDestroyed) {
  Sequencer* seq = MakeSequencer();
  Ptr<Sequencer> handle = seq;
  seq->StartCoroutine(seq->Timed());
  seq->Invoke(&Sequencer::Ring, 0.5f);
  seq->gameObject()->SetActive(false);
  EXPECT_EQ(engine.coroutineCount(), 0u);
  Run(2.0f);
  // The call at 0.5 s rings although the object is inactive, while "after 1 s" never comes.
  EXPECT_EQ(seq->events, (std::vector<std::string>{"begin", "ring"}));

  seq->gameObject()->SetActive(true);
  seq->Invoke(&Sequencer::Ring, 0.5f);
  Object::Destroy(seq->gameObject());
  Run(1.0f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine.invokeCount(), 0u);
}

TEST_F(TimedWorkTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
  Sequencer* seq = MakeSequencer();
  seq->gameObject()->SetActive(false);
  // Calling Timed only makes the coroutine; its body doesn't run, so not even "begin" is noted.
  EXPECT_FALSE(seq->StartCoroutine(seq->Timed()));
  EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'Seq' is inactive!"));
  EXPECT_TRUE(seq->events.empty());
}

TEST_F(TimedWorkTest, StopCoroutineFromInsideAndWaitingOnAnother) {
  class Nest : public Component {
    CW_COMPONENT(Nest)
   public:
    std::vector<std::string> events;
    Coroutine Inner() {
      co_await WaitForSeconds{0.5f};
      events.push_back("inner done");
    }
    Coroutine Outer() {
      co_await StartCoroutine(Inner());
      events.push_back("outer done");
    }
    Coroutine SelfStopping() {
      events.push_back("stopping");
      // Stops this coroutine too: it still runs to its next wait but is not resumed from there.
      StopAllCoroutines();
      co_await NextFrame{};
      events.push_back("never");
    }
  };
  auto* nest = GameObject::Create("Nest")->AddComponent<Nest>();
  nest->StartCoroutine(nest->Outer());
  // Outer is already waiting on Inner when this one stops them both.
  nest->StartCoroutine(nest->SelfStopping());
  Run(1.0f);
  // Stopping all from inside stopped Outer and Inner too.
  EXPECT_EQ(nest->events, (std::vector<std::string>{"stopping"}));
  nest->StartCoroutine(nest->Outer());
  Run(1.0f);
  EXPECT_EQ(nest->events, (std::vector<std::string>{"stopping", "inner done", "outer done"}));
}

TEST_F(TimedWorkTest, DestroyAfterSecondsUsesScaledTime) {
  GameObject* object = GameObject::Create("Doomed");
  Ptr<GameObject> handle = object;
  Object::Destroy(object, 1.0f);
  Run(0.5f);
  Time::SetTimeScale(0.0f);
  Run(5.0f);
  EXPECT_TRUE(handle);
  Time::SetTimeScale(1.0f);
  // Only 0.5 s and 0.6 s count towards the delay of 1 s; the 5 s at scale 0 add nothing.
  Run(0.6f);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace cw::testing
