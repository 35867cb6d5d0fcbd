#pragma once
// Where the vehicle simulation's shipped assets live ("DVS Assets/DVS_AssetPaths"). Carried
// for the authoring tools; nothing reads it while the game runs.

#include <string_view>

#include "engine/core/Resources.h"

namespace cw {

class DVS_AssetPaths final : public ScriptableObject {
 public:
  static constexpr std::string_view kPath = "DVS Assets/DVS_AssetPaths";
  static inline Ptr<DVS_AssetPaths> instance;
  static DVS_AssetPaths* Instance();

  std::string_view className() const override { return "DVS_AssetPaths"; }
};

}  // namespace cw
