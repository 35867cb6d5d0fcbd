#pragma once
// An upgrade button of the customization screen with the level it has reached (0..5).

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace cw {

class DVS_UI_Upgrade final : public Component {
  CW_COMPONENT(DVS_UI_Upgrade)

 public:
  enum class UpgradeClass { Engine = 0, Handling = 1, Brake = 2, Speed = 3 };

  UpgradeClass upgradeClass = UpgradeClass::Engine;
  Ptr<Text> levelText;

  void OnClick();
  // Shows the level again (after the loadout was restored).
  void Refresh() { CheckLevel(); }
  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void CheckLevel();
};

inline constexpr std::string_view kUpgradeClassNames[] = {"Engine", "Handling", "Brake", "Speed"};
constexpr std::span<const std::string_view> EnumNames(DVS_UI_Upgrade::UpgradeClass) { return kUpgradeClassNames; }

}  // namespace cw
