#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace cw::testing {
namespace {

class ReentrancyTest : public EngineTest {
 protected:
  ~ReentrancyTest() override { SceneCatalogue::Clear(); }
};

// Adds a frame-recording component to its object during its first Update.
class Spawner : public Component {
  CW_COMPONENT(Spawner)

 public:
  std::vector<std::string>* journal = nullptr;
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    AddRecorder(gameObject(), *journal, "late", true);
  }
};

TEST_F(ReentrancyTest, ComponentAddedDuringUpdateStartsBeforeItsFirstLateUpdate) {
  auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
  spawner->journal = &journal;
  Frames(2);
  const auto start = std::find(journal.begin(), journal.end(), "late.Start");
  const auto late = std::find(journal.begin(), journal.end(), "late.LateUpdate");
  ASSERT_NE(start, journal.end());
  ASSERT_NE(late, journal.end());
  EXPECT_LT(start, late) << "LateUpdate ran before Start";
}

// Reparenting a root under an object of another scene must move it out of the first
// scene's roots, or the object is seen twice and outlives its owner in that list.
TEST_F(ReentrancyTest, ReparentingAcrossScenesLeavesNoRootBehind) {
  GameObject* keeper = GameObject::Create("Keeper");
  Object::DontDestroyOnLoad(keeper);
  GameObject* item = GameObject::Create("Item");
  item->transform()->SetParent(keeper->transform());

  const auto& roots = engine.activeScene().GetRootGameObjects();
  EXPECT_EQ(engine.CountByName("Item"), 1);
  ASSERT_EQ(std::count(roots.begin(), roots.end(), item), 0);

  // The other way round: a persistent root put under an object of the active scene.
  GameObject* holder = GameObject::Create("Holder");
  GameObject* badge = GameObject::Create("Badge");
  Object::DontDestroyOnLoad(badge);
  badge->transform()->SetParent(holder->transform());
  const auto& kept = engine.persistentScene().GetRootGameObjects();
  EXPECT_EQ(engine.CountByName("Badge"), 1);
  ASSERT_EQ(std::count(kept.begin(), kept.end(), badge), 0);

  // Destroying the new parent frees the child; no scene may still list it (a stale root
  // is read after free here).
  Object::DestroyImmediate(keeper);
  Object::DestroyImmediate(holder);
  EXPECT_EQ(engine.CountByName("Item"), 0);
  EXPECT_EQ(engine.CountByName("Badge"), 0);
}

// Turns itself off from OnDisable (a one-shot effect removing itself when hidden).
class SelfRemover : public Component {
  CW_COMPONENT(SelfRemover)

 public:
  void OnDisable() override { Object::DestroyImmediate(this); }
};

TEST_F(ReentrancyTest, DeactivationReachesEveryComponentWhenOneRemovesItself) {
  GameObject* object = GameObject::Create("Fx");
  object->AddComponent<SelfRemover>();
  AddRecorder(object, journal, "next", true);
  Frames(1);
  journal.clear();
  object->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"next.OnDisable"}));
  journal.clear();
  Frames(1);
  EXPECT_TRUE(journal.empty()) << "a component of an inactive object still runs";
}

class SelfRemoverOnAwake : public Component {
  CW_COMPONENT(SelfRemoverOnAwake)

 public:
  void Awake() override { Object::DestroyImmediate(this); }
};

TEST_F(ReentrancyTest, ActivationReachesEveryComponentWhenOneRemovesItselfInAwake) {
  GameObject* object = GameObject::Create("Fx");
  object->SetActive(false);
  object->AddComponent<SelfRemoverOnAwake>();
  AddRecorder(object, journal, "next");
  object->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"next.Awake", "next.OnEnable"}));
}

// Destroys its own object from OnDisable.
class ObjectRemover : public Component {
  CW_COMPONENT(ObjectRemover)

 public:
  void OnDisable() override { Object::DestroyImmediate(gameObject()); }
};

TEST_F(ReentrancyTest, DestroyingTheObjectFromOnDisableDuringDeactivation) {
  GameObject* object = GameObject::Create("Fx");
  object->AddComponent<ObjectRemover>();
  AddRecorder(object, journal, "next");
  Ptr<GameObject> handle(object);
  object->SetActive(false);
  EXPECT_FALSE(handle);
}

// A scene whose building asks for another scene right away.
TEST_F(ReentrancyTest, LoadingASceneNowFromABuilderIsSafe) {
  SceneCatalogue::Add("Second", 1, [](Scene&) { GameObject::Create("InSecond"); });
  bool stillBuilding = false;
  SceneCatalogue::Add("First", 0, [&](Scene& scene) {
    GameObject::Create("InFirst");
    engine.LoadSceneNow("Second");
    // The scene handed to the builder must stay the one being built (it was freed here).
    stillBuilding = &engine.targetScene() == &scene;
    GameObject::Create("AfterLoad");
  });
  engine.LoadSceneNow("First");
  EXPECT_TRUE(stillBuilding);
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "Second");
  EXPECT_EQ(engine.CountByName("InFirst"), 0);
  EXPECT_EQ(engine.CountByName("InSecond"), 1);
  EXPECT_EQ(engine.CountByName("AfterLoad"), 0);
}

// On its way out, frees a child (a trail left behind) or hangs a new one under itself.
class Leaver : public Component {
  CW_COMPONENT(Leaver)

 public:
  bool detach = true;
  void OnDestroy() override {
    if (detach) {
      transform()->GetChild(0)->SetParent(nullptr);
    } else {
      GameObject::Create("Late", transform());
    }
  }
};

class OnDestroyHierarchyTest : public ReentrancyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OnDestroyHierarchyTest, LeavesNoDanglingObjects) {
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<Leaver>()->detach = GetParam();
  GameObject::Create("Trail", car->transform());
  Frames(1);
  Object::Destroy(car);
  Frames(1);
  // Every root must still be owned by the scene, and every owned object reachable.
  ASSERT_LE(engine.activeScene().GetRootGameObjects().size(), engine.activeScene().objectCount())
      << "a freed object is still a root";
  size_t seen = 0;
  engine.ForEachObject([&](GameObject&) { ++seen; });
  EXPECT_EQ(seen, engine.activeScene().objectCount() + engine.persistentScene().objectCount())
      << "an object is owned by the scene but hangs under a freed parent";
}

INSTANTIATE_TEST_SUITE_P(ReentrancyTest, OnDestroyHierarchyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DetachChild" : "CreateChild"; });

// ---- subsystems that change the subsystem list from inside a phase

enum class Phase { BeginFrame, FixedStep, AfterFixedSteps, AfterLateUpdate, Render, EndFrame, SceneUnloading };

// Counts the phases it is called in.
struct CountingSubsystem : EngineSubsystem {
  int calls[7] = {};
  void BeginFrame() override { ++calls[int(Phase::BeginFrame)]; }
  void FixedStep() override { ++calls[int(Phase::FixedStep)]; }
  void AfterFixedSteps() override { ++calls[int(Phase::AfterFixedSteps)]; }
  void AfterLateUpdate() override { ++calls[int(Phase::AfterLateUpdate)]; }
  void Render() override { ++calls[int(Phase::Render)]; }
  void EndFrame() override { ++calls[int(Phase::EndFrame)]; }
  void SceneUnloading(Scene&) override { ++calls[int(Phase::SceneUnloading)]; }
};

// In its phase, once: adds enough subsystems to move the list, removes the one listed after
// it, and removes itself (a first spark pool adds the particle system from a contact).
struct ChurningSubsystem : CountingSubsystem {
  Phase phase = Phase::BeginFrame;
  CountingSubsystem* victim = nullptr;
  std::vector<std::unique_ptr<CountingSubsystem>>* added = nullptr;
  bool done = false;
  void Churn(Phase now) {
    if (now != phase || done) return;
    done = true;
    for (int i = 0; i < 64; ++i) {
      added->push_back(std::make_unique<CountingSubsystem>());
      Engine::current().AddSubsystem(added->back().get());
    }
    Engine::current().RemoveSubsystem(victim);
    Engine::current().RemoveSubsystem(this);
  }
  void BeginFrame() override { Churn(Phase::BeginFrame); }
  void FixedStep() override { Churn(Phase::FixedStep); }
  void AfterFixedSteps() override { Churn(Phase::AfterFixedSteps); }
  void AfterLateUpdate() override { Churn(Phase::AfterLateUpdate); }
  void Render() override { Churn(Phase::Render); }
  void EndFrame() override { Churn(Phase::EndFrame); }
  void SceneUnloading(Scene&) override { Churn(Phase::SceneUnloading); }
};

class SubsystemChurnTest : public ReentrancyTest, public ::testing::WithParamInterface<Phase> {};

TEST_P(SubsystemChurnTest, AddingAndRemovingInsideAPhaseIsSafe) {
  SceneCatalogue::Add("Plain", 0, [](Scene&) {});
  std::vector<std::unique_ptr<CountingSubsystem>> added;
  CountingSubsystem before, victim;
  ChurningSubsystem churner;
  churner.phase = GetParam();
  churner.victim = &victim;
  churner.added = &added;
  engine.AddSubsystem(&before);
  engine.AddSubsystem(&churner);
  engine.AddSubsystem(&victim);

  // Every phase runs at least twice: one fixed step a frame, tear-down at each load.
  for (int round = 0; round < 2; ++round) {
    engine.Frame(0.02f);
    engine.LoadSceneNow("Plain");
  }
  engine.Frame(0.02f);

  const int phase = int(GetParam());
  ASSERT_TRUE(churner.done);
  EXPECT_EQ(victim.calls[phase], 0) << "a subsystem removed during the pass still ran in it";
  ASSERT_EQ(added.size(), 64u);
  // Added ones join from the next pass on: they miss only the pass that added them.
  ASSERT_GE(before.calls[phase], 2);
  for (const auto& subsystem : added) EXPECT_EQ(subsystem->calls[phase], before.calls[phase] - 1);
  engine.RemoveSubsystem(&before);
  for (auto& subsystem : added) engine.RemoveSubsystem(subsystem.get());
}

std::string PhaseName(const ::testing::TestParamInfo<Phase>& info) {
  static const char* const names[] = {"BeginFrame", "FixedStep", "AfterFixedSteps", "AfterLateUpdate",
                                      "Render",     "EndFrame",  "SceneUnloading"};
  return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(ReentrancyTest, SubsystemChurnTest,
                         ::testing::Values(Phase::BeginFrame, Phase::FixedStep, Phase::AfterFixedSteps,
                                           Phase::AfterLateUpdate, Phase::Render, Phase::EndFrame,
                                           Phase::SceneUnloading),
                         PhaseName);

// Waits on a condition that, once met, switches its own object off.
class Watcher : public Component {
  CW_COMPONENT(Watcher)

 public:
  int steps = 0;
  Coroutine Watch() {
    co_await WaitUntil{[this] {
      if (++steps < 2) return false;
      gameObject()->SetActive(false);
      return true;
    }};
    ++steps;
  }
};

TEST_F(ReentrancyTest, WaitConditionThatDeactivatesItsOwnerStopsTheCoroutine) {
  auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
  watcher->StartCoroutine(watcher->Watch());
  Frames(3);
  EXPECT_EQ(watcher->steps, 2);
  EXPECT_EQ(engine.coroutineCount(), 0u);
}

}  // namespace
}  // namespace cw::testing
