#pragma once
// Templates of the customizer's eight manager objects ("DVS Assets/DVS_CustomizationSetups"),
// for the set-up of a new customizable vehicle; nothing reads them while the game runs.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace cw {

class DVS_CustomizationSetups final : public ScriptableObject {
 public:
  static constexpr std::string_view kPath = "DVS Assets/DVS_CustomizationSetups";
  static inline Ptr<DVS_CustomizationSetups> instance;
  static DVS_CustomizationSetups* Instance();

  Ptr<GameObject> customization;
  Ptr<GameObject> decals;
  Ptr<GameObject> neons;
  Ptr<GameObject> paints;
  Ptr<GameObject> sirens;
  Ptr<GameObject> spoilers;
  Ptr<GameObject> upgrades;
  Ptr<GameObject> wheels;

  std::string_view className() const override { return "DVS_CustomizationSetups"; }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
