#pragma once
// Engine: the running world. It owns the scenes, the clock, the timed calls and
// coroutines, and runs one frame at a time in this order:
//   1. subsystems begin the frame (input events reach the devices)
//   2. fixed steps while the accumulator holds one (none at time scale 0): Start for new
//      components, FixedUpdate, subsystem steps (physics, contacts), fixed-step coroutines
//   3. Start for new components, Update
//   4. coroutines waiting for a frame or for seconds, then timed calls
//   5. LateUpdate, then subsystems' late work (audio)
//   6. rendering
//   7. coroutines waiting for the end of the frame
//   8. deferred destroys, then a pending scene load
// Exactly one engine exists at a time; the static facades (Time, SceneManager,
// GameObject::Create) reach it through Engine::current().

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace cw {

class GameObject;
class Scene;
class Transform;
struct Vector3;
struct Quaternion;

// A part of the engine that works at fixed points of the frame (physics, audio, render).
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep() {}
  // After the frame's fixed steps, before Update (interpolated poses are written here).
  virtual void AfterFixedSteps() {}
  virtual void AfterLateUpdate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void SceneUnloading(Scene& scene) {}
  virtual void SceneLoaded(Scene& scene) {}
  // Something placed the object somewhere new by hand (a physics body follows it there).
  virtual void ObjectTeleported(GameObject& object) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Asked by nearly every engine call, so read inline.
  static Engine& current() {
    if (!current_) NoEngine();
    return *current_;
  }
  static Engine* currentOrNull() { return current_; }

 private:
  [[noreturn]] static void NoEngine();
  static inline Engine* current_ = nullptr;

 public:
  // Runs one frame that lasted `unscaledDelta` seconds of real (or scripted) time.
  void Frame(float unscaledDelta);

  // Replaces the active scene right away (the start of a run); false for an unknown scene.
  bool LoadSceneNow(std::string_view name);
  bool LoadSceneNow(int buildIndex);
  // Loads at the end of the frame, as the game does.
  void RequestLoad(std::string_view name);
  void RequestLoad(int buildIndex);
  bool loadPending() const { return pendingLoad_ >= 0; }

  Scene& activeScene() const { return *active_; }
  Scene& persistentScene() const { return *persistent_; }
  Scene& templateScene() const { return *templates_; }
  // The scene new root objects go into: the one being built, else the active one.
  Scene& targetScene() const { return building_ ? *building_ : *active_; }

  // Places an object by hand, telling the subsystems (a rigid body moves with it).
  void Teleport(GameObject* object, const Vector3& position, const Quaternion& rotation);

  // Either may be called from inside any phase, a subsystem's own work included: one added
  // during a pass joins from the next pass, one removed is skipped from then on.
  void AddSubsystem(EngineSubsystem* subsystem);
  void RemoveSubsystem(EngineSubsystem* subsystem);
  // The engine's own instance of a subsystem, made on first use (audio, physics).
  template <class T>
  T& GetOrAddSubsystem() {
    for (const auto& owned : ownedSubsystems_) {
      if (auto* match = dynamic_cast<T*>(owned.get())) return *match;
    }
    auto made = std::make_unique<T>();
    T& ref = *made;
    AddSubsystem(made.get());
    ownedSubsystems_.push_back(std::move(made));
    return ref;
  }
  template <class T>
  T* FindSubsystem() const {
    for (const auto& owned : ownedSubsystems_) {
      if (auto* match = dynamic_cast<T*>(owned.get())) return match;
    }
    return nullptr;
  }

  // Every live object of the active scene, then of the persistent objects, in hierarchy
  // order, inactive ones included.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;
  GameObject* FindByName(std::string_view name, bool includeInactive = true) const;
  int CountByName(std::string_view name) const;

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  size_t listedCount(int hook) const { return lists_[hook].size(); }
  size_t coroutineCount() const;
  size_t invokeCount() const;

  Event<const Scene&> sceneLoaded;

  // ---- used by the core's own classes ----
  void OnComponentAdded(Component* component);
  void SetComponentEnabled(Component* component, bool enabled);
  void SetFrameHooksIdle(Component* component, bool idle);
  void SetObjectActive(GameObject* object, bool active);
  void OnParentChanged(GameObject* object, bool wasActiveInHierarchy);
  void ScheduleDestroy(Object* object, float seconds);
  void DestroyNow(Object* object);
  void MarkPersistent(GameObject* object);
  void MoveToScene(GameObject* root, Scene* scene);
  CoroutineHandle StartCoroutine(Component* owner, Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopCoroutinesOf(const Component* owner);
  void AddInvoke(Component* owner, const Component::MethodKey& key, std::function<void()> call, float seconds,
                 float repeatRate);
  void CancelInvokes(const Component* owner, const Component::MethodKey* key);
  bool IsInvoking(const Component* owner, const Component::MethodKey* key) const;
  GameObject* Clone(const GameObject* original, Transform* parent, const Vector3* position = nullptr,
                    const Quaternion* rotation = nullptr);

 private:
  struct CoroutineRecord {
    uint64_t id;
    Coroutine::Handle handle;
    PtrBase owner;
    const Component* ownerKey;
    int suspendFrame;
    double wakeTime;
    WaitKind kind;  // what it waits for, copied from its frame when it suspends
    bool running;
    bool stop;
    bool done;
  };
  struct InvokeRecord {
    PtrBase owner;
    const Component* ownerKey;
    Component::MethodKey key;
    std::function<void()> call;
    double due;
    float repeatRate;
    bool cancelled;
  };
  struct TimedDestroy {
    PtrBase target;
    double due;
  };

  void List(Component* component);
  void Unlist(Component* component);
  void CompactLists();
  void RunStarts();
  void Dispatch(int hook);
  void FixedStep();
  void Resume(size_t index);
  // Destroys the coroutine's frame; the record leaves at the next sweep.
  void Finish(CoroutineRecord& record);
  void ResumeCoroutines(WaitKind phase);
  bool WaitOver(const CoroutineRecord& record, WaitKind phase) const;
  void RunInvokes();
  void ProcessDestroys();
  void Activate(GameObject* object);
  void Deactivate(GameObject* object);
  void AwakeAndEnable(Component* component);
  void TearDown(const std::vector<Ptr<GameObject>>& objects);
  void DestroyObjectNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void UnloadScene(Scene& scene);
  bool LoadEntryNow(const SceneCatalogue::Entry* entry);
  void SetActiveInHierarchy(GameObject* object, bool parentActive, std::vector<GameObject*>& changed);
  // Calls `phase` on each subsystem listed when the pass begins and not removed since.
  template <class Phase>
  void ForEachSubsystem(Phase&& phase);

  TimeState time_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  Scene* building_ = nullptr;
  std::vector<Ptr<GameObject>> builtPersistent_;
  std::vector<EngineSubsystem*> subsystems_;  // null where one was removed during a pass
  std::vector<std::unique_ptr<EngineSubsystem>> ownedSubsystems_;
  int subsystemPasses_ = 0;  // passes over subsystems_ under way (they nest)
  bool subsystemsRemoved_ = false;

  std::vector<Component*> lists_[3];
  bool listsDirty_ = false;
  // The hook pass under way: its hook (-1 between passes), the index it has reached, a
  // number of its own, and the slots of components woken during it before their turn.
  int passHook_ = -1;
  size_t passCursor_ = 0;
  uint32_t passSerial_ = 0;
  std::vector<uint32_t> wokenInPass_;
  std::vector<Ptr<Component>> pendingStarts_;

  std::vector<CoroutineRecord> coroutines_;
  bool coroutinesFinished_ = false;  // some records are done: the next sweep removes them
  uint64_t lastCoroutineId_ = 0;
  std::deque<InvokeRecord> invokes_;
  std::vector<PtrBase> destroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  int pendingLoad_ = -1;
  int suppressAwake_ = 0;
  bool loading_ = false;
  int resumeDepth_ = 0;
};

}  // namespace cw
