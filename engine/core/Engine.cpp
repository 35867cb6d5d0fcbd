/*
 * Runs the game's frame and looks after what lives in it: scenes, hook lists, queued destructions,
 * coroutines and timed calls. Frame moves the clocks, catches up the fixed steps, dispatches
 * hooks, resumes coroutines, and near its end destroys what was queued, closes gaps in the lists
 * and changes scene. Game code called from a pass may add, remove or stop things, so passes fix
 * their count at the start, removals leave a gap or a flag, and handles are checked before use.
 * Objects of a scene being built get no hooks until LoadEntryNow wakes them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/ComponentClasses.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StringUtil.h"

namespace cw {
namespace {

// A hook's index means the same in lists_, slots_ and Dispatch: 0 is FixedUpdate, 1 is Update, 2
// is LateUpdate.
constexpr int kHookCount = 3;
constexpr uint8_t kHookBit[kHookCount] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};

// Every object of a subtree, parents before children.
void CollectTree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (Transform* child : object->transform()->children()) CollectTree(child->gameObject(), out);
}
}  // namespace

Engine::Engine() {
  // current_ and Time::state_ are shared by the whole process, so a second engine would take them
  // from the first.
  if (current_) {
    std::fprintf(stderr, "Only one engine may run at a time\n");
    std::abort();
  }
  current_ = this;
  Time::state_ = &time_;
  active_ = std::make_unique<Scene>("", -1);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  templates_ = std::make_unique<Scene>("Templates", -1, true);
}

Engine::~Engine() {
  // Scenes go first, while current_, the clock and the subsystems still stand: OnDisable and
  // OnDestroy may use them, and SceneUnloading is sent to the subsystems. Coroutine records marked
  // done are skipped further down because Finish has already destroyed their frames.
  UnloadScene(*active_);
  UnloadScene(*persistent_);
  templates_.reset();
  subsystems_.clear();
  ownedSubsystems_.clear();
  for (CoroutineRecord& record : coroutines_) {
    if (!record.done && record.handle) record.handle.destroy();
  }
  coroutines_.clear();
  invokes_.clear();
  Time::state_ = nullptr;
  current_ = nullptr;
}

void Engine::NoEngine() {
  std::fprintf(stderr, "No engine is running: create a cw::Engine first\n");
  std::abort();
}

// ---------------------------------------------------------------- the frame

// Walks by index up to the count at the start: the list may grow (and move) under the pass.
template <class Phase>
void Engine::ForEachSubsystem(Phase&& phase) {
  // Passes nest when a callback starts another one, for instance by loading a scene. Only the
  // outermost closes the gaps, since doing it earlier would shift entries under the outer index.
  ++subsystemPasses_;
  const size_t count = subsystems_.size();
  for (size_t i = 0; i < count; ++i) {
    if (EngineSubsystem* subsystem = subsystems_[i]) phase(*subsystem);
  }
  if (--subsystemPasses_ == 0 && subsystemsRemoved_) {
    std::erase(subsystems_, nullptr);
    subsystemsRemoved_ = false;
  }
}

void Engine::Frame(float unscaledDelta) {
  TimeState& t = time_;
  unscaledDelta = std::max(unscaledDelta, 0.0f);
  ++t.frameCount;
  t.unscaledDeltaTime = unscaledDelta;
  t.unscaledTime += unscaledDelta;
  // The cap applies before the scale. With a maximum of 0.25 and a scale of 0.5, a frame of 1 s
  // moves time by 0.125 and unscaledTime by the full 1. This also limits how many fixed steps one
  // slow frame can ask for.
  t.deltaTime = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  ForEachSubsystem([](EngineSubsystem& subsystem) { subsystem.BeginFrame(); });

  // The fixed clock catches up with the frame clock one step at a time.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) FixedStep();
  ForEachSubsystem([](EngineSubsystem& subsystem) { subsystem.AfterFixedSteps(); });

  // Dispatch skips components that have not started, so without this call one enabled since the
  // last fixed step would miss this frame's Update.
  RunStarts();
  Dispatch(1);
  ResumeCoroutines(WaitKind::NextFrame);
  RunInvokes();
  Dispatch(2);
  ForEachSubsystem([](EngineSubsystem& subsystem) { subsystem.AfterLateUpdate(); });
  ForEachSubsystem([](EngineSubsystem& subsystem) { subsystem.Render(); });
  ResumeCoroutines(WaitKind::EndOfFrame);

  // Destruction waits until here, so an object queued by a hook lasts through the rest of the
  // frame, rendering included. The lists are compacted outside the hook passes because that moves
  // the slots which passCursor_ and wokenInPass_ refer to.
  ProcessDestroys();
  CompactLists();
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    // Cleared before loading, so that a request made by the new scene's own hooks is kept and
    // served at the end of the next frame.
    pendingLoad_ = -1;
    LoadEntryNow(SceneCatalogue::Find(index));
  }
  ForEachSubsystem([](EngineSubsystem& subsystem) { subsystem.EndFrame(); });
}

void Engine::FixedStep() {
  TimeState& t = time_;
  t.fixedTime += t.fixedDeltaTime;
  // While this is set, Resume measures WaitForSeconds from fixedTime instead of time.
  t.inFixedStep = true;
  RunStarts();
  Dispatch(0);
  ForEachSubsystem([](EngineSubsystem& subsystem) { subsystem.FixedStep(); });
  ResumeCoroutines(WaitKind::FixedStep);
  t.inFixedStep = false;
}

// Runs one hook over its list. A component that was unlisted or idled has left a null entry, which
// is skipped. passHook_, passCursor_ and passSerial_ show SetFrameHooksIdle where the pass stands,
// so it can tell whether a woken component has already had its turn.
void Engine::Dispatch(int hook) {
  const auto call = [hook](Component* component) {
    if (!component || !component->started_) return;  // no frame hook before Start
    switch (hook) {
      case 0: component->FixedUpdate(); break;
      case 1: component->Update(); break;
      default: component->LateUpdate(); break;
    }
  };
  std::vector<Component*>& list = lists_[hook];
  passHook_ = hook;
  ++passSerial_;
  const size_t count = list.size();  // components listed during the pass start next frame
  for (size_t i = 0; i < count; ++i) {
    passCursor_ = i;
    call(list[i]);
  }
  // Those woken during the pass before their turn came take it now, in the order woken
  // (the list may grow under them: index it afresh).
  for (size_t k = 0; k < wokenInPass_.size(); ++k) {
    passCursor_ = wokenInPass_[k];
    call(list[passCursor_]);
  }
  wokenInPass_.clear();
  passHook_ = -1;
}

void Engine::RunStarts() {
  // Swapping the queue out lets a Start enable further components, which the next round picks up.
  // A component disabled before its turn is dropped here and queued again by List when it is
  // enabled. One queued twice is caught by started_, which is set before the call.
  while (!pendingStarts_.empty()) {
    std::vector<Ptr<Component>> batch;
    batch.swap(pendingStarts_);
    for (const Ptr<Component>& handle : batch) {
      Component* component = handle.get();
      if (!component || !component->listed_ || component->started_) continue;
      component->started_ = true;
      component->Start();
    }
  }
}

// ---------------------------------------------------------------- hook lists

void Engine::List(Component* component) {
  if (component->listed_) return;
  // A component without frame hooks gets no slot but still counts as listed, because Start and
  // OnDisable depend on this flag. For the others, the slot lets Unlist find the entry without a
  // search.
  component->listed_ = true;
  for (int hook = 0; hook < kHookCount; ++hook) {
    if (component->hookBits_ & kHookBit[hook]) {
      component->slots_[hook] = static_cast<int32_t>(lists_[hook].size());
      lists_[hook].push_back(component);
    }
  }
  if (!component->started_) pendingStarts_.emplace_back(component);
}

void Engine::Unlist(Component* component) {
  if (!component->listed_) return;
  component->listed_ = false;
  component->idle_ = false;  // an idle one holds no slots
  for (int hook = 0; hook < kHookCount; ++hook) {
    if (component->slots_[hook] >= 0) {
      // Nulling rather than erasing keeps every other slot, and the index of a running pass, valid
      // until CompactLists closes the gap.
      lists_[hook][component->slots_[hook]] = nullptr;
      component->slots_[hook] = -1;
      listsDirty_ = true;
    }
  }
}

// Idle, a component's slots are given up (its entries left as gaps until the lists are
// compacted); woken, it takes new slots at the ends.
void Engine::SetFrameHooksIdle(Component* component, bool idle) {
  if (!component->listed_ || component->idle_ == idle) return;
  component->idle_ = idle;
  for (int hook = 0; hook < kHookCount; ++hook) {
    if (!(component->hookBits_ & kHookBit[hook])) continue;
    int32_t& slot = component->slots_[hook];
    if (idle) {
      // With passCursor_ at 5, a component in slot 3 has had its turn: it is stamped with this
      // pass's number, and waking it again in the same pass does not call it twice. One in slot 8
      // is not stamped, so once woken it joins wokenInPass_ and still runs. The component being
      // called sits at the cursor itself, hence the <=.
      if (hook == passHook_ && static_cast<size_t>(slot) <= passCursor_) component->idledAfterTurn_ = passSerial_;
      lists_[hook][static_cast<size_t>(slot)] = nullptr;
      slot = -1;
      listsDirty_ = true;
    } else {
      slot = static_cast<int32_t>(lists_[hook].size());
      lists_[hook].push_back(component);
      if (hook == passHook_ && component->idledAfterTurn_ != passSerial_)
        wokenInPass_.push_back(static_cast<uint32_t>(slot));
    }
  }
}

void Engine::CompactLists() {
  if (!listsDirty_) return;
  for (int hook = 0; hook < kHookCount; ++hook) {
    std::vector<Component*>& list = lists_[hook];
    // Live entries slide down in order and learn their new index: [A, null, B, null, C] becomes
    // [A, B, C] with slots 0, 1 and 2. The write position never passes the read position, so no
    // entry is lost.
    size_t write = 0;
    for (Component* component : list) {
      if (!component) continue;
      component->slots_[hook] = static_cast<int32_t>(write);
      list[write++] = component;
    }
    list.resize(write);
  }
  listsDirty_ = false;
}

// ---------------------------------------------------------------- activation

namespace {
// Whether the object's scene lets hooks run: neither a dormant scene nor the one under
// construction does. Outside a build, building is null and rules out nothing.
bool Runs(const GameObject* object, const Scene* building) {
  const Scene* scene = object->scene();
  return !scene->dormant() && scene != building;
}
}  // namespace

// Awake comes once, even to a disabled component. The conditions are read after it because it may
// have disabled the component, deactivated its object or destroyed it. Listing comes before
// OnEnable, so an OnEnable that disables its own component finds it listed and gets the matching
// OnDisable.
void Engine::AwakeAndEnable(Component* component) {
  Ptr<Component> alive(component);
  if (!component->awoken_) {
    component->awoken_ = true;
    component->Awake();
    if (!alive) return;
  }
  if (component->enabled_ && !component->listed_ && component->gameObject()->activeInHierarchy()) {
    List(component);
    component->OnEnable();
  }
}

namespace {
// The components as handles: a hook may remove components (its own included) or the object.
std::vector<Ptr<Component>> ComponentHandles(const GameObject* object) {
  std::vector<Ptr<Component>> handles;
  handles.reserve(object->componentCount());
  for (size_t i = 0; i < object->componentCount(); ++i) handles.emplace_back(object->componentAt(i));
  return handles;
}
}  // namespace

void Engine::Activate(GameObject* object) {
  Ptr<GameObject> alive(object);
  // Components added by an Awake wake as they are added.
  for (const Ptr<Component>& handle : ComponentHandles(object)) {
    // An earlier component's hook may have destroyed or deactivated the object; the remaining ones
    // then stay asleep until it is activated again.
    if (!alive || !object->activeInHierarchy_) return;
    if (Component* component = handle.get()) AwakeAndEnable(component);
  }
}

void Engine::Deactivate(GameObject* object) {
  Ptr<GameObject> alive(object);
  for (const Ptr<Component>& handle : ComponentHandles(object)) {
    if (!alive) return;
    Component* component = handle.get();
    if (!component) continue;
    // Coroutines stop even on a disabled component, whereas timed calls stay queued through a
    // deactivation.
    StopCoroutinesOf(component);
    if (component->listed_) {
      Unlist(component);
      component->OnDisable();
    }
  }
}

// Wakes a component added to a running, active object. During a copy, during a scene's building or
// on an inactive object nothing happens yet: Clone, LoadEntryNow or OnParentChanged activates the
// object later.
void Engine::OnComponentAdded(Component* component) {
  GameObject* object = component->gameObject();
  if (suppressAwake_ > 0 || !Runs(object, building_) || !object->activeInHierarchy()) return;
  AwakeAndEnable(component);
}

void Engine::SetComponentEnabled(Component* component, bool enabled) {
  // Stored even when no hook may run now, because AwakeAndEnable reads it when the object wakes.
  component->enabled_ = enabled;
  GameObject* object = component->gameObject();
  if (suppressAwake_ > 0 || !Runs(object, building_) || !object->activeInHierarchy()) return;
  if (enabled) {
    AwakeAndEnable(component);
  } else if (component->listed_) {
    Unlist(component);
    component->OnDisable();
  }
}

// Changes flags only and collects the changed objects, parents first; the caller runs the hooks
// afterwards, so the first hook already sees the whole subtree settled. An object that is itself
// switched off stays inactive when its parent turns active, and its branch is skipped.
void Engine::SetActiveInHierarchy(GameObject* object, bool parentActive, std::vector<GameObject*>& changed) {
  const bool now = parentActive && object->activeSelf_;
  if (now == object->activeInHierarchy_) return;  // nothing below changes either
  object->SetActiveInHierarchyFlag(now);
  changed.push_back(object);
  for (Transform* child : object->transform()->children()) SetActiveInHierarchy(child->gameObject(), now, changed);
}

// Shares the path of re-parenting, which works activity out from the parent and calls the hooks.
// Switching on an object below an inactive parent changes activeSelf_ alone and runs no hook.
void Engine::SetObjectActive(GameObject* object, bool active) {
  object->activeSelf_ = active;
  OnParentChanged(object, object->activeInHierarchy_);
}

void Engine::OnParentChanged(GameObject* object, bool wasActiveInHierarchy) {
  Transform* parent = object->transform()->parent();
  const bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
  std::vector<GameObject*> changed;
  SetActiveInHierarchy(object, parentActive, changed);
  if (changed.empty() || suppressAwake_ > 0 || !Runs(object, building_)) return;
  // A hook may destroy or toggle objects further down the list, so each is held by a handle and
  // its flag is read when its turn comes.
  std::vector<Ptr<GameObject>> handles(changed.begin(), changed.end());
  for (const Ptr<GameObject>& handle : handles) {
    GameObject* target = handle.get();
    if (!target) continue;
    if (target->activeInHierarchy_) {
      Activate(target);
    } else {
      Deactivate(target);
    }
  }
}

// ---------------------------------------------------------------- destruction

void Engine::ScheduleDestroy(Object* object, float seconds) {
  // A delay counts on scaled time and stands still while the time scale is 0. Zero or less goes
  // straight into the queue that ProcessDestroys empties.
  if (seconds > 0.0f) {
    timedDestroys_.push_back({PtrBase(object), time_.time + seconds});
  } else {
    destroyQueue_.emplace_back(object);
  }
}

void Engine::ProcessDestroys() {
  for (TimedDestroy& timed : timedDestroys_) {
    if (timed.target && time_.time >= timed.due) {
      destroyQueue_.push_back(timed.target);
      // An emptied handle marks the entry as moved; the erase below drops it together with entries
      // whose target died in the meantime.
      timed.target.Reset();
    }
  }
  std::erase_if(timedDestroys_, [](const TimedDestroy& timed) { return !timed.target; });
  // Hooks run by DestroyNow may queue more objects, so each batch is swapped out and the loop goes
  // on until none are left.
  while (!destroyQueue_.empty()) {
    std::vector<PtrBase> batch;
    batch.swap(destroyQueue_);
    for (const PtrBase& handle : batch) {
      if (Object* object = handle.object()) DestroyNow(object);
    }
  }
}

void Engine::DestroyNow(Object* object) {
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(gameObject);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(component)) {
      Debug::LogError(Str("Can't destroy Transform component of '", component->gameObject()->name(),
                          "'. Destroy the game object instead."));
      return;
    }
    DestroyComponentNow(component);
  } else {
    Debug::LogError(Str("Destroying the asset '", object->name(), "' is not permitted."));
  }
}

// The last hooks of objects about to go: OnDisable for the active ones, then OnDestroy for
// every component that woke; their coroutines and timed calls end with them.
void Engine::TearDown(const std::vector<Ptr<GameObject>>& objects) {
  // The whole tree is disabled before the first OnDestroy. In one joint loop, a child would still
  // be active while its parent's OnDestroy ran.
  for (const Ptr<GameObject>& handle : objects) {
    if (handle && handle->activeInHierarchy_) Deactivate(handle.get());
  }
  for (const Ptr<GameObject>& handle : objects) {
    GameObject* object = handle.get();
    if (!object) continue;
    for (const Ptr<Component>& each : ComponentHandles(object)) {
      Component* component = each.get();
      if (!component) continue;
      StopCoroutinesOf(component);
      CancelInvokes(component, nullptr);
      if (component->awoken_) component->OnDestroy();
    }
  }
}

void Engine::DestroyObjectNow(GameObject* object) {
  // The flag is set on the whole tree before any hook runs, so a hook that destroys a member of it
  // returns here at once instead of taking the tree apart twice.
  if (object->pendingDestroy_) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* member : tree) member->pendingDestroy_ = true;
  std::vector<Ptr<GameObject>> handles(tree.begin(), tree.end());
  if (Runs(object, building_)) TearDown(handles);
  // The first handle is the object itself, as CollectTree puts the root first. If a hook has
  // already freed it, nothing is left to detach.
  if (!handles.front()) return;
  // OnDestroy may have hung new children under the tree: they go with it.
  tree.clear();
  CollectTree(object, tree);
  for (GameObject* member : tree) member->pendingDestroy_ = true;
  handles.assign(tree.begin(), tree.end());
  Transform* transform = object->transform();
  Scene* scene = object->scene();
  // Unhooked from its parent or from the scene's roots before it is freed, so neither keeps a
  // pointer to it.
  if (Transform* parent = transform->parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), transform));
    transform->parent_ = nullptr;
  } else {
    scene->RemoveRoot(object);
  }
  // Children first, so no object outlives its parent.
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
    if (GameObject* member = it->get()) {
      // Catches components that a hook has listed again; a freed one left in a hook list would be
      // called by the next pass.
      for (const auto& component : member->components_) Unlist(component.get());
      member->scene()->Release(member).reset();
    }
  }
}

void Engine::DestroyComponentNow(Component* component) {
  if (component->pendingDestroy_) return;
  component->pendingDestroy_ = true;
  GameObject* object = component->gameObject();
  // OnDisable or OnDestroy may free the component, for example along with its object, so the
  // handle is checked after each. The Unlist that follows the hooks is for a component they
  // enabled again.
  Ptr<Component> alive(component);
  if (Runs(object, building_)) {
    StopCoroutinesOf(component);
    CancelInvokes(component, nullptr);
    if (component->listed_) {
      Unlist(component);
      component->OnDisable();
    }
    if (alive && component->awoken_) component->OnDestroy();
  }
  if (!alive) return;
  Unlist(component);
  auto& list = object->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == component; });
  if (it != list.end()) list.erase(it);
}

// ---------------------------------------------------------------- scenes

void Engine::UnloadScene(Scene& scene) {
  // Subsystems hear of it while the scene's objects still exist and can be looked up.
  ForEachSubsystem([&](EngineSubsystem& subsystem) { subsystem.SceneUnloading(scene); });
  std::vector<GameObject*> all;
  for (GameObject* root : scene.roots_) CollectTree(root, all);
  for (GameObject* object : all) object->pendingDestroy_ = true;
  std::vector<Ptr<GameObject>> handles(all.begin(), all.end());
  if (!scene.dormant()) TearDown(handles);
  // Goes through everything the scene owns by now, not just what was collected before the hooks
  // ran. The roots are bare pointers into objects_, so they are cleared first.
  for (const auto& object : scene.objects_) {
    for (const auto& component : object->components_) Unlist(component.get());
  }
  scene.roots_.clear();
  scene.objects_.clear();
}

// Switches scenes before returning, unless a load is already under way: then true only means that
// the scene is queued. RequestLoad merely notes the index for the end of the frame, and a later
// request replaces an earlier one.
bool Engine::LoadSceneNow(std::string_view name) {
  const SceneCatalogue::Entry* entry = SceneCatalogue::Find(name);
  if (!entry) {
    Debug::LogError(Str("Scene '", name, "' couldn't be loaded because it is not in the scene catalogue"));
    return false;
  }
  return LoadEntryNow(entry);
}

bool Engine::LoadSceneNow(int buildIndex) {
  const SceneCatalogue::Entry* entry = SceneCatalogue::Find(buildIndex);
  if (!entry) {
    Debug::LogError(Str("Scene with build index ", buildIndex, " couldn't be loaded because it is not in the scene catalogue"));
    return false;
  }
  return LoadEntryNow(entry);
}

void Engine::RequestLoad(std::string_view name) {
  const SceneCatalogue::Entry* entry = SceneCatalogue::Find(name);
  if (!entry) {
    Debug::LogError(Str("Scene '", name, "' couldn't be loaded because it is not in the scene catalogue"));
    return;
  }
  pendingLoad_ = entry->buildIndex;
}

void Engine::RequestLoad(int buildIndex) {
  if (!SceneCatalogue::Find(buildIndex)) {
    Debug::LogError(Str("Scene with build index ", buildIndex, " couldn't be loaded because it is not in the scene catalogue"));
    return;
  }
  pendingLoad_ = buildIndex;
}

bool Engine::LoadEntryNow(const SceneCatalogue::Entry* entry) {
  if (!entry) return false;
  if (loading_) {
    // Asked for while a scene is being built or woken: finish that one, load at frame end.
    pendingLoad_ = entry->buildIndex;
    return true;
  }
  // Set before unloading, so that a load asked for by an OnDestroy of the old scene is queued as
  // well.
  loading_ = true;
  // Copy what the builder needs: the builder may replace catalogue entries.
  const std::string name = entry->name;
  const int buildIndex = entry->buildIndex;
  const SceneBuilder build = entry->build;

  UnloadScene(*active_);
  active_.reset();
  // Records may be erased only outside a resumed coroutine: if a coroutine asked for this load,
  // Resume still holds its index into the list.
  if (resumeDepth_ == 0) std::erase_if(coroutines_, [](const CoroutineRecord& record) { return record.done; });
  active_ = std::make_unique<Scene>(name, buildIndex);
  time_.levelLoadTime = time_.time;

  // While this is set, Runs turns the scene's objects away, so the builder can create and connect
  // them all before they wake.
  building_ = active_.get();
  if (build) build(*active_);
  building_ = nullptr;

  // Objects wake parents first, with the roots made persistent during the build last. Those that a
  // hook has already woken are not woken twice, since AwakeAndEnable checks awoken_ and listed_.
  std::vector<GameObject*> all;
  for (GameObject* root : active_->roots_) CollectTree(root, all);
  for (const Ptr<GameObject>& kept : builtPersistent_) {
    if (kept) CollectTree(kept.get(), all);
  }
  builtPersistent_.clear();
  std::vector<Ptr<GameObject>> handles(all.begin(), all.end());
  for (const Ptr<GameObject>& handle : handles) {
    if (handle && handle->activeInHierarchy_) Activate(handle.get());
  }
  // loading_ is still set here, so a listener that loads another scene only queues it.
  ForEachSubsystem([this](EngineSubsystem& subsystem) { subsystem.SceneLoaded(*active_); });
  sceneLoaded.Invoke(*active_);
  loading_ = false;
  return true;
}

void Engine::MarkPersistent(GameObject* root) {
  Scene* from = root->scene();
  // An object that is already persistent, or belongs to a dormant scene, stays where it is. The
  // others move from one scene's roots to the other's, so the object is expected to have no
  // parent.
  if (from == persistent_.get() || from->dormant()) return;
  from->RemoveRoot(root);
  MoveToScene(root, persistent_.get());
  persistent_->AddRoot(root);
  // Kept while its scene is being built: it wakes with the rest of that scene.
  if (from == building_) builtPersistent_.emplace_back(root);
}

void Engine::MoveToScene(GameObject* root, Scene* scene) {
  // Collected before anything moves. Release gives up ownership and Adopt takes it, so the objects
  // change scene without being destroyed and pointers to them stay valid.
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* object : tree) {
    Scene* from = object->scene();
    if (from == scene) continue;
    scene->Adopt(from->Release(object));
  }
}

void Engine::Teleport(GameObject* object, const Vector3& position, const Quaternion& rotation) {
  // Moved first, so that ObjectTeleported finds the new pose.
  object->transform()->SetPositionAndRotation(position, rotation);
  ForEachSubsystem([object](EngineSubsystem& subsystem) { subsystem.ObjectTeleported(*object); });
}

// A subsystem added during a pass lies beyond that pass's count and joins from the next one.
void Engine::AddSubsystem(EngineSubsystem* subsystem) { subsystems_.push_back(subsystem); }

void Engine::RemoveSubsystem(EngineSubsystem* subsystem) {
  if (subsystemPasses_ == 0) {
    std::erase(subsystems_, subsystem);
    return;
  }
  // A pass is walking the list: leave a gap, closed when the last pass ends.
  for (EngineSubsystem*& listed : subsystems_) {
    if (listed == subsystem) {
      listed = nullptr;
      subsystemsRemoved_ = true;
    }
  }
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  active_->ForEachObject(visit);
  persistent_->ForEachObject(visit);
}

GameObject* Engine::FindByName(std::string_view name, bool includeInactive) const {
  // The first match wins, with the active scene searched before the persistent one. The visit
  // cannot be cut short, so later objects are passed over.
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& object) {
    if (!found && object.name() == name && (includeInactive || object.activeInHierarchy())) found = &object;
  });
  return found;
}

int Engine::CountByName(std::string_view name) const {
  int count = 0;
  ForEachObject([&](GameObject& object) { count += object.name() == name ? 1 : 0; });
  return count;
}

// ---------------------------------------------------------------- coroutines

CoroutineHandle Engine::StartCoroutine(Component* owner, Coroutine routine) {
  if (!owner->gameObject()->activeInHierarchy() || owner->gameObject()->scene()->dormant()) {
    // Returning here drops routine, whose destructor frees the frame that never ran.
    Debug::LogError(Str("Coroutine couldn't be started because the game object '", owner->gameObject()->name(),
                        "' is inactive!"));
    return {};
  }
  Coroutine::Handle handle = routine.Release();
  if (!handle) return {};
  const uint64_t id = ++lastCoroutineId_;
  // Recorded before its first run, because Resume works by index and the routine may stop itself
  // while running. One that ends during that run still returns its id, and a wait on it is over at
  // the next check.
  coroutines_.push_back(
      {id, handle, PtrBase(owner), owner, time_.frameCount, 0.0, WaitKind::None, false, false, false});
  Resume(coroutines_.size() - 1);
  return {id};
}

// Runs a coroutine to its next wait or its end. While running is set, a stop request only sets
// stop, since destroying a frame that is executing is not allowed; the request is carried out here
// once control is back. A routine that threw also reads as done.
void Engine::Resume(size_t index) {
  Coroutine::Handle handle = coroutines_[index].handle;
  coroutines_[index].running = true;
  ++resumeDepth_;
  handle.resume();  // may start more coroutines, so index the list afresh afterwards
  --resumeDepth_;
  CoroutineRecord& record = coroutines_[index];
  record.running = false;
  if (record.stop || handle.done()) {
    Finish(record);
    return;
  }
  const CoroutineWait& wait = handle.promise().wait;
  record.kind = wait.kind;
  record.suspendFrame = time_.frameCount;
  // In a fixed step, the wait counts from that step's clock. With fixedTime at 1.00 and time at
  // 1.03, waiting 0.5 s ends at 1.50 rather than 1.53; the frame's pass later checks it against
  // time.
  if (wait.kind == WaitKind::Seconds) record.wakeTime = (time_.inFixedStep ? time_.fixedTime : time_.time) + wait.seconds;
  if (wait.kind == WaitKind::RealSeconds) record.wakeTime = time_.unscaledTime + wait.seconds;
}

// The record stays in the list, marked done, because a caller may be walking the list; it is
// erased later.
void Engine::Finish(CoroutineRecord& record) {
  record.handle.destroy();
  record.done = true;
  coroutinesFinished_ = true;
}

bool Engine::WaitOver(const CoroutineRecord& record, WaitKind phase) const {
  switch (phase) {
    case WaitKind::FixedStep: return record.kind == WaitKind::FixedStep;
    case WaitKind::EndOfFrame: return record.kind == WaitKind::EndOfFrame;
    default: break;
  }
  // Nothing resumes here in the frame it was suspended in. A coroutine started in Update of frame
  // 10 waits for frame 11, even with WaitForSeconds{0} or a condition that already holds.
  if (time_.frameCount <= record.suspendFrame) return false;
  const CoroutineWait& wait = record.handle.promise().wait;
  switch (record.kind) {
    case WaitKind::NextFrame:
    case WaitKind::None: return true;
    case WaitKind::Seconds: return time_.time >= record.wakeTime;
    case WaitKind::RealSeconds: return time_.unscaledTime >= record.wakeTime;
    case WaitKind::Until: return !wait.until || wait.until();
    case WaitKind::Coroutine:
      // Finished records get erased, so an id that is no longer found counts as finished.
      for (const CoroutineRecord& other : coroutines_) {
        if (other.id == wait.coroutine) return other.done;
      }
      return true;
    default: return false;
  }
}

void Engine::ResumeCoroutines(WaitKind phase) {
  // Coroutines started during the pass lie beyond this count; StartCoroutine has already given
  // them their first run.
  const size_t count = coroutines_.size();
  for (size_t i = 0; i < count; ++i) {
    CoroutineRecord& record = coroutines_[i];
    if (record.done || record.running) continue;
    // A fixed step or a frame's end wakes only what waits for it, and looks at nothing else;
    // the frame's pass also ends the coroutines whose owner is gone.
    if (phase != WaitKind::NextFrame && record.kind != phase) continue;
    if (!record.owner) {
      Finish(record);
      continue;
    }
    // A wait condition may stop this very coroutine: hold its frame until the call returns.
    record.running = true;
    const bool over = WaitOver(record, phase);
    CoroutineRecord& after = coroutines_[i];  // the condition may have started coroutines
    after.running = false;
    if (after.stop) {
      Finish(after);
    } else if (over) {
      Resume(i);
    }
  }
  // Erasing shifts the indices, so it waits until no Resume is in progress; coroutinesFinished_
  // stays set for a later pass.
  if (resumeDepth_ == 0 && coroutinesFinished_) {
    std::erase_if(coroutines_, [](const CoroutineRecord& record) { return record.done; });
    coroutinesFinished_ = false;
  }
}

void Engine::StopCoroutine(CoroutineHandle handle) {
  for (CoroutineRecord& record : coroutines_) {
    if (record.id != handle.id || record.done) continue;
    // A coroutine that stops itself carries on to its next wait or its end, where Resume finishes
    // it.
    if (record.running) {
      record.stop = true;
    } else {
      Finish(record);
    }
  }
}

void Engine::StopCoroutinesOf(const Component* owner) {
  for (CoroutineRecord& record : coroutines_) {
    if (record.ownerKey != owner || record.done) continue;
    if (record.running) {
      record.stop = true;
    } else {
      Finish(record);
    }
  }
}

size_t Engine::coroutineCount() const {
  return std::count_if(coroutines_.begin(), coroutines_.end(), [](const CoroutineRecord& r) { return !r.done; });
}

// ---------------------------------------------------------------- timed calls

void Engine::AddInvoke(Component* owner, const Component::MethodKey& key, std::function<void()> call, float seconds,
                       float repeatRate) {
  // The due time is on scaled time. A repeat rate of zero or less means a single call, which is
  // why Invoke passes -1.
  invokes_.push_back({PtrBase(owner), owner, key, std::move(call), time_.time + seconds, repeatRate, false});
}

void Engine::RunInvokes() {
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    InvokeRecord& record = invokes_[i];  // a deque: calls that add invokes leave it in place
    if (record.cancelled) continue;
    if (!record.owner) {
      record.cancelled = true;
      continue;
    }
    if (time_.time < record.due) continue;
    // The record is updated before the call, so a single call no longer counts as pending while it
    // runs and may schedule itself again. A repeating one keeps its rhythm: due at 1.0 with a rate
    // of 0.1 and called at 1.05, it is next due at 1.1. Calls missed in a long frame are made up
    // one per frame.
    if (record.repeatRate > 0.0f) {
      record.due += record.repeatRate;
    } else {
      record.cancelled = true;
    }
    record.call();
  }
  std::erase_if(invokes_, [](const InvokeRecord& record) { return record.cancelled; });
}

void Engine::CancelInvokes(const Component* owner, const Component::MethodKey* key) {
  // Cancelling only sets a flag, so a timed call may cancel itself or others while RunInvokes
  // walks the list. A null key matches every method of the owner.
  for (InvokeRecord& record : invokes_) {
    if (record.ownerKey == owner && (!key || record.key == *key)) record.cancelled = true;
  }
}

bool Engine::IsInvoking(const Component* owner, const Component::MethodKey* key) const {
  // A record whose owner has died does not count, even if a new component now has the same
  // address.
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeRecord& record) {
    return !record.cancelled && record.owner && record.ownerKey == owner && (!key || record.key == *key);
  });
}

size_t Engine::invokeCount() const {
  return std::count_if(invokes_.begin(), invokes_.end(), [](const InvokeRecord& r) { return !r.cancelled; });
}

// ---------------------------------------------------------------- copies

namespace {
// Points every reference into the copied hierarchy at its copy.
class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  void Visit(std::string_view, PtrBase& reference) override {
    // References to objects outside the copied hierarchy are not in the map and keep their target.
    // A copied door's reference to its own hinge becomes the copy's hinge, while its reference to
    // the player stays.
    auto it = map_.find(reference.object());
    if (it != map_.end()) reference.Reset(it->second);
  }

 private:
  const std::unordered_map<const Object*, Object*>& map_;
};
}  // namespace

GameObject* Engine::Clone(const GameObject* original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<Component*> copies;
  // Above zero, this holds back the hooks of added components and of activity changes, so no Awake
  // sees a half-made copy whose fields still point into the original.
  ++suppressAwake_;
  std::function<GameObject*(const GameObject*, Transform*)> copyTree = [&](const GameObject* source,
                                                                            Transform* under) {
    GameObject* copy = GameObject::Create(source->name(), under);
    copy->tag_ = source->tag_;
    copy->layer_ = source->layer_;
    copy->activeSelf_ = source->activeSelf_;
    Transform* t = copy->transform();
    t->localPosition_ = source->transform()->localPosition_;
    t->localRotation_ = source->transform()->localRotation_;
    t->localScale_ = source->transform()->localScale_;
    t->MarkDirty();
    map[source] = copy;
    map[source->transform()] = t;
    // Starts at 1 because component 0 is the transform, which the copy already has and which was
    // filled in above.
    for (size_t i = 1; i < source->components_.size(); ++i) {
      const Component* component = source->components_[i].get();
      // Looked up by the component's actual class. One that cannot be copied is logged and left
      // out, and the rest of the copy goes on.
      const ComponentClassInfo* info = ComponentClasses::Find(typeid(*component));
      std::unique_ptr<Component> clone = info && info->clone ? info->clone(*component) : nullptr;
      if (!clone) {
        Debug::LogError(Str("Instantiate: the component ", component->className(), " of '", source->name(),
                            "' cannot be copied"));
        continue;
      }
      Component* raw = clone.get();
      copy->AddComponentInternal(std::move(clone), info->hookBits);
      map[component] = raw;
      copies.push_back(raw);
    }
    for (Transform* child : source->transform()->children()) copyTree(child->gameObject(), t);
    return copy;
  };
  GameObject* root = copyTree(original, parent);
  root->SetName(original->name() + "(Clone)");
  // Remapping waits for the complete tree, since a field may point at an object that is copied
  // later.
  RemapVisitor remap(map);
  for (Component* copy : copies) copy->VisitFields(remap);
  // Without a position or rotation, the copy keeps the original's local values under its new
  // parent.
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);

  // Settle activity top-down now that the whole copy exists.
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* object : tree) {
    Transform* up = object->transform()->parent();
    object->SetActiveInHierarchyFlag(object->activeSelf_ && (!up || up->gameObject()->activeInHierarchy_));
  }
  --suppressAwake_;
  // In a scene under construction the copy is left for LoadEntryNow to wake, and in a dormant
  // scene it stays asleep.
  if (suppressAwake_ == 0 && Runs(root, building_)) {
    std::vector<Ptr<GameObject>> handles(tree.begin(), tree.end());
    for (const Ptr<GameObject>& handle : handles) {
      if (handle && handle->activeInHierarchy_) Activate(handle.get());
    }
  }
  return root;
}

}  // namespace cw
