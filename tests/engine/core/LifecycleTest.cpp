/*
 * Drives an engine through scene loads, frames, activation changes and destruction, and checks
 * which component hooks run and in what order. Recorders append strings such as "A.Awake" to the
 * fixture's journal, and a test compares what Take returns with an exact list. Take also empties
 * the journal, so a comparison covers only the hooks since the last one, and the steps of a test
 * can't be reordered. Scenes are built by functions registered in SceneCatalogue, which the
 * fixture clears when it is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/core/EngineTestSupport.h"

namespace cw::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {
 protected:
  // A scene with a parent "A" and its child "B", each with a recorder.
  void LoadTwoObjectScene(bool childActive = true) {
    // childActive is captured by value because the catalogue keeps the builder after this function
    // returns: a later test loads scene 100 a second time from inside Frame.
    SceneCatalogue::Add("Lifecycle", 100, [this, childActive](Scene&) {
      GameObject* a = GameObject::Create("A");
      AddRecorder(a, journal, "A");
      GameObject* b = GameObject::Create("B", a->transform());
      AddRecorder(b, journal, "B");
      // Hooks wait until the builder has finished, so a child switched off here has not woken yet
      // and gets no Awake from the load.
      b->SetActive(childActive);
    });
    // ASSERT_TRUE works only in a function returning void, and a failure leaves just this helper:
    // the calling test carries on.
    ASSERT_TRUE(engine.LoadSceneNow("Lifecycle"));
  }
  // The catalogue is static and its builders capture the fixture, so they must go before the
  // fixture does.
  ~LifecycleTest() override { SceneCatalogue::Clear(); }

  // Hands out the recorded hooks and leaves an empty journal in the same member, which the
  // recorders go on writing to.
  Journal Take() { return std::exchange(journal, {}); }
};

// One row per step: what the step does and the hooks it must produce, in order.
TEST_F(LifecycleTest, HooksRunInTheEngineOrder) {
  LoadTwoObjectScene();
  struct Step {
    const char* what;
    std::function<void()> act;
    Journal expected;
  };
  // Raw pointers are enough here: both objects live until the frame in the last step.
  GameObject* a = engine.FindByName("A");
  GameObject* b = engine.FindByName("B");
  // Each row starts from the state the row before it left. Start shows up once, although both
  // components are enabled again later, and the last row has no B.OnDisable because B's recorder
  // was already disabled two rows earlier.
  const std::vector<Step> steps = {
      {"the loaded scene has woken in hierarchy order", [] {}, {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}},
      {"the first frame starts every component", [&] { engine.Frame(0.01f); }, {"A.Start", "B.Start"}},
      {"disabling the parent disables the child", [&] { a->SetActive(false); }, {"A.OnDisable", "B.OnDisable"}},
      {"an inactive child stays off when the parent returns",
       [&] {
         // B is already off through its parent, so this clears only its own flag and calls no
         // hook. When A returns, that flag keeps B off.
         b->SetActive(false);
         a->SetActive(true);
       },
       {"A.OnEnable"}},
      {"the child comes back on its own", [&] { b->SetActive(true); }, {"B.OnEnable"}},
      {"a disabled component gets OnDisable only",
       [&] { b->GetComponent<Recorder>()->SetEnabled(false); }, {"B.OnDisable"}},
      {"destroying waits for the end of the frame", [&] { Object::Destroy(a); }, {}},
      {"then the tree is disabled and destroyed", [&] { engine.Frame(0.01f); },
       {"A.OnDisable", "A.OnDestroy", "B.OnDestroy"}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Take(), step.expected) << step.what;
  }
}

TEST_F(LifecycleTest, FrameRunsFixedUpdateThenUpdateThenLateUpdate) {
  GameObject* object = GameObject::Create("Timed");
  // The last argument makes the recorder note the frame hooks too; without it a frame adds only
  // Start to the journal.
  AddRecorder(object, journal, "T", true);
  // Outside a scene build Awake and OnEnable run as soon as the component is added, so they are
  // dropped here.
  Take();
  engine.Frame(0.045f);  // two fixed steps of 0.02 s fit in 0.045 s
  EXPECT_EQ(Take(), (Journal{"T.Start", "T.FixedUpdate", "T.FixedUpdate", "T.Update", "T.LateUpdate"}));
  engine.Frame(0.01f);  // 0.055 s in all: still two steps done
  EXPECT_EQ(Take(), (Journal{"T.Update", "T.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivation) {
  SceneCatalogue::Add("Dormant", 101, [this](Scene&) {
    GameObject* hidden = GameObject::Create("Hidden");
    AddRecorder(hidden, journal, "H");
    hidden->SetActive(false);
  });
  ASSERT_TRUE(engine.LoadSceneNow("Dormant"));
  engine.Frame(0.01f);
  EXPECT_TRUE(Take().empty());
  // FindByName finds inactive objects as well, which GameObject::Find would not.
  engine.FindByName("Hidden")->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"H.Awake", "H.OnEnable"}));
  engine.Frame(0.01f);
  EXPECT_EQ(Take(), (Journal{"H.Start"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
  GameObject* object = GameObject::Create("Late");
  Recorder* recorder = AddRecorder(object, journal, "L");
  // The recorder woke and was enabled when it was added. Disabling it before the first frame holds
  // back only Start.
  recorder->SetEnabled(false);
  engine.Frame(0.01f);
  EXPECT_EQ(Take(), (Journal{"L.Awake", "L.OnEnable", "L.OnDisable"}));
  recorder->SetEnabled(true);
  engine.Frame(0.01f);
  EXPECT_EQ(Take(), (Journal{"L.OnEnable", "L.Start"}));
}

TEST_F(LifecycleTest, OnlyComponentsWithFrameHooksAreListed) {
  class Quiet : public Component {
    CW_COMPONENT(Quiet)
  };
  class Ticking : public Component {
    CW_COMPONENT(Ticking)
   public:
    void Update() override { ++ticks; }
    int ticks = 0;
  };
  GameObject* object = GameObject::Create("Mixed");
  for (int i = 0; i < 5; ++i) object->AddComponent<Quiet>();
  auto* ticking = object->AddComponent<Ticking>();
  // The five Quiet components override no frame hook, so the single entry must be Ticking.
  EXPECT_EQ(engine.listedCount(1), 1u);
  EXPECT_EQ(engine.listedCount(0), 0u);
  Frames(3);
  EXPECT_EQ(ticking->ticks, 3);
}

// isActiveAndEnabled is answered by the component alone: every way its object turns on or
// off must reach it, the object's own transform included.
TEST_F(LifecycleTest, ActiveAndEnabledFollowsEveryWayAnObjectTurnsOnOrOff) {
  GameObject* coach = GameObject::Create("Coach");
  GameObject* lamp = GameObject::Create("Lamp", coach->transform());
  auto* bulb = lamp->AddComponent<Recorder>();
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* template_ = GameObject::CreateTemplate("Spare");
  GameObject* spareLamp = GameObject::Create("Lamp", template_->transform());
  // Switched off inside the template, so that its copy starts out inactive and is turned on only
  // at the end of the test.
  spareLamp->SetActive(false);
  spareLamp->AddComponent<Recorder>();
  GameObject* spare = Instantiate(template_);
  GameObject* copiedLamp = spare->transform()->GetChild(0)->gameObject();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::function<bool()> expected;
  };
  // The rows build on each other. The lamp's own active flag is never touched: its state changes
  // only through its parent, and the bulb's also through its enabled flag.
  const Case cases[] = {
      {"made under an active parent", [] {}, [] { return true; }},
      {"the parent switched off", [&] { coach->SetActive(false); }, [] { return false; }},
      {"disabled while off", [&] { bulb->SetEnabled(false); }, [] { return false; }},
      {"the parent back on, still disabled", [&] { coach->SetActive(true); }, [] { return false; }},
      {"enabled again", [&] { bulb->SetEnabled(true); }, [] { return true; }},
      {"moved under an inactive parent", [&] { lamp->transform()->SetParent(off->transform()); }, [] { return false; }},
      {"moved back", [&] { lamp->transform()->SetParent(coach->transform()); }, [] { return true; }},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(bulb->isActiveAndEnabled(), c.expected()) << c.what;
    // The transform follows the object and ignores the bulb's enabled flag. With the parent back
    // on and the bulb still disabled, the bulb answers false and the transform true.
    EXPECT_EQ(lamp->transform()->isActiveAndEnabled(), lamp->activeInHierarchy()) << c.what << " (transform)";
  }
  // Nothing is switched after the component is added, so it must take on the parent's state at
  // that moment.
  EXPECT_FALSE(GameObject::Create("Bulb", off->transform())->AddComponent<Recorder>()->isActiveAndEnabled())
      << "added under an inactive parent";
  EXPECT_FALSE(copiedLamp->GetComponent<Recorder>()->isActiveAndEnabled()) << "copied inactive";
  copiedLamp->SetActive(true);
  EXPECT_TRUE(copiedLamp->GetComponent<Recorder>()->isActiveAndEnabled()) << "the copy switched on";
  EXPECT_EQ(copiedLamp->GetComponent<Recorder>()->transform(), copiedLamp->transform()) << "the copy's own transform";
}

TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrameAndUnknownNamesChangeNothing) {
  LoadTwoObjectScene();
  SceneCatalogue::Add("Other", 102, [](Scene&) { GameObject::Create("InOther"); });
  SceneManager::LoadScene("Other");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lifecycle");
  Take();
  engine.Frame(0.01f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Other");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 102);
  // The old scene still gets its full frame, Start included, before it is unloaded. Both objects
  // are disabled before either is destroyed.
  EXPECT_EQ(Take(), (Journal{"A.Start", "B.Start", "A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}));

  SceneManager::LoadScene("NoSuchScene");
  SceneManager::LoadScene(999);
  engine.Frame(0.01f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Other");
  EXPECT_TRUE(log.Contains("Scene 'NoSuchScene' couldn't be loaded"));
  EXPECT_TRUE(log.Contains("Scene with build index 999 couldn't be loaded"));
  SceneManager::LoadScene(100);
  engine.Frame(0.01f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lifecycle");
}

TEST_F(LifecycleTest, PersistentObjectsSurviveLoads) {
  SceneCatalogue::Add("First", 0, [this](Scene&) {
    GameObject* keeper = GameObject::Create("Keeper");
    AddRecorder(keeper, journal, "K");
    // The child is never marked itself; it survives because its parent does.
    GameObject::Create("Child", keeper->transform());
    Object::DontDestroyOnLoad(keeper);
    GameObject::Create("Plain");
  });
  SceneCatalogue::Add("Second", 1, [](Scene&) {});
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  // Handles, not raw pointers, because the next load destroys Plain and the test must still be
  // able to ask about it.
  Ptr<GameObject> plain = engine.FindByName("Plain");
  Ptr<GameObject> child = engine.FindByName("Child");
  ASSERT_TRUE(engine.LoadSceneNow("Second"));
  EXPECT_FALSE(plain);
  EXPECT_TRUE(child);
  EXPECT_EQ(engine.CountByName("Keeper"), 1);
  EXPECT_EQ(engine.FindByName("Keeper")->scene(), &engine.persistentScene());
}

}  // namespace
}  // namespace cw::testing
