#pragma once
// Resources: the shipped assets by path ("DVS Assets/DVS_Settings"). Content registers a
// factory per path; the first Load builds the asset, later loads return the same one.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace cw {

// An asset: an object that belongs to no scene (settings records, clips, materials).
class ScriptableObject : public Object {
 public:
  std::string_view className() const override { return "ScriptableObject"; }
};

class Resources {
 public:
  using Factory = std::function<std::unique_ptr<Object>()>;
  static void Register(std::string path, Factory factory);
  // Keeps an already made asset under `path`.
  static Object* Add(std::string path, std::unique_ptr<Object> asset);
  static Object* LoadObject(std::string_view path);
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(LoadObject(path));
  }
  static bool Has(std::string_view path);
  // Drops every loaded asset (factories stay), as at a fresh start.
  static void UnloadAll();
  static void Clear();
};

}  // namespace cw
