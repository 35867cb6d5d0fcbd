/*
 * A Scene owns its game objects in objects_ and keeps the top-level ones, in order, as bare
 * pointers in roots_. Adopt and Release move ownership in and out, while AddRoot and RemoveRoot
 * touch only the order of the roots. The catalogue is one process-wide list of scene builders
 * sorted by build index, and SceneManager hands load requests to the current engine.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"

namespace cw {

Scene::Scene(std::string name, int buildIndex, bool dormant)
    : name_(std::move(name)), buildIndex_(buildIndex), dormant_(dormant) {}

// The root pointers go first, so roots_ holds none to an object already deleted while objects_
// empties.
Scene::~Scene() {
  roots_.clear();
  objects_.clear();
}

namespace {
void VisitTree(GameObject& object, const std::function<void(GameObject&)>& visit) {
  visit(object);
  // The list may change while visiting; index it afresh each time.
  const auto& children = object.transform()->children();
  for (size_t i = 0; i < children.size(); ++i) VisitTree(*children[i]->gameObject(), visit);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  for (size_t i = 0; i < roots_.size(); ++i) VisitTree(*roots_[i], visit);
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  // The slot is the index push_back is about to fill; Release relies on it to find the object
  // without a search.
  object->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(object));
}

// The last object takes the released one's slot: a one-shot sound's object leaving a city of
// thousands costs the same as leaving an empty scene.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  const size_t slot = object->sceneSlot_;
  // A slot that holds another object means this scene does not own the one asked for.
  if (slot >= objects_.size() || objects_[slot].get() != object) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
  // Releasing slot 1 of 4 moves the object in slot 3 to slot 1. The last slot needs no move, and
  // its pointer is already empty by now.
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->sceneSlot_ = slot;
  }
  objects_.pop_back();
  return owned;
}

void Scene::AddRoot(GameObject* object, int index) {
  if (index < 0 || index > static_cast<int>(roots_.size())) {
    roots_.push_back(object);
  } else {
    roots_.insert(roots_.begin() + index, object);
  }
}

void Scene::RemoveRoot(GameObject* object) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

// ---- catalogue ----

namespace {
std::vector<SceneCatalogue::Entry>& Catalogue() {
  static std::vector<SceneCatalogue::Entry> entries;
  return entries;
}
}  // namespace

void SceneCatalogue::Add(std::string name, int buildIndex, SceneBuilder build) {
  auto& entries = Catalogue();
  // An entry matching either the name or the index is replaced, so both stay unique. Pointers from
  // an earlier Find do not survive this.
  std::erase_if(entries, [&](const Entry& e) { return e.name == name || e.buildIndex == buildIndex; });
  entries.push_back({std::move(name), buildIndex, std::move(build)});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
}

const SceneCatalogue::Entry* SceneCatalogue::Find(std::string_view name) {
  for (const Entry& entry : Catalogue()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const SceneCatalogue::Entry* SceneCatalogue::Find(int buildIndex) {
  for (const Entry& entry : Catalogue()) {
    if (entry.buildIndex == buildIndex) return &entry;
  }
  return nullptr;
}

const std::vector<SceneCatalogue::Entry>& SceneCatalogue::entries() { return Catalogue(); }
void SceneCatalogue::Clear() { Catalogue().clear(); }

// ---- the game's facade ----

void SceneManager::LoadScene(std::string_view name) { Engine::current().RequestLoad(name); }
void SceneManager::LoadScene(int buildIndex) { Engine::current().RequestLoad(buildIndex); }

SceneManager::SceneInfo SceneManager::GetActiveScene() {
  const Scene& scene = Engine::current().activeScene();
  return {scene.name(), scene.buildIndex()};
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Catalogue().size()); }

}  // namespace cw
