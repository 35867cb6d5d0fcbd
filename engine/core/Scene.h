#pragma once
// Scene: a set of game objects that load and unload together. The engine keeps the
// active scene, the scene of persistent objects, and a dormant space for templates.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex, bool dormant = false);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // Objects of a dormant scene never run; templates live there.
  bool dormant() const { return dormant_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // Every object in hierarchy order (roots in order, each followed by its descendants).
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);
  void AddRoot(GameObject* object, int index = -1);
  void RemoveRoot(GameObject* object);

  std::string name_;
  int buildIndex_;
  bool dormant_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// The scenes the game can load: a name, a build index and the code that builds it.
class SceneCatalogue {
 public:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder build;
  };
  static void Add(std::string name, int buildIndex, SceneBuilder build);
  static const Entry* Find(std::string_view name);
  static const Entry* Find(int buildIndex);
  static const std::vector<Entry>& entries();
  static void Clear();
};

// The game's view of scene loading. Loads are single-scene and happen at the end of
// the frame; an unknown scene logs an error and changes nothing.
class SceneManager {
 public:
  struct SceneInfo {
    std::string name;
    int buildIndex;
  };
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static SceneInfo GetActiveScene();
  static int sceneCountInBuildSettings();
};

}  // namespace cw
