/*
 * Raises one of four vehicle upgrades on a click and shows the level it has reached. Enabling,
 * refreshing and a click that reaches the upgrade manager end in CheckLevel, which reads the level
 * back from that manager instead of counting clicks, so the label follows the loadout.
 */
#include "game/customization/DVS_UI_Upgrade.h"

#include <string>

#include "engine/core/Fields.h"
#include "game/customization/CustomizerLookup.h"
#include "game/customization/DVS_Customizer_UpgradeManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_Upgrade);

namespace {

constexpr std::string_view kNoUpgrades =
    "You are trying to customize the player vehicle, customization is enabled but upgrade manager couldn't found on "
    "this vehicle.";

// Maps the button's class to the matching getter; the 0 at the end is reached by a value outside
// the enum.
int LevelOf(DVS_Customizer_UpgradeManager& upgrades, DVS_UI_Upgrade::UpgradeClass kind) {
  switch (kind) {
    case DVS_UI_Upgrade::UpgradeClass::Engine: return upgrades.EngineLevel();
    case DVS_UI_Upgrade::UpgradeClass::Handling: return upgrades.HandlingLevel();
    case DVS_UI_Upgrade::UpgradeClass::Brake: return upgrades.BrakeLevel();
    case DVS_UI_Upgrade::UpgradeClass::Speed: return upgrades.SpeedLevel();
  }
  return 0;
}

}  // namespace

void DVS_UI_Upgrade::OnEnable() { CheckLevel(); }

void DVS_UI_Upgrade::CheckLevel() {
  // Without a player vehicle the label keeps its old text and nothing is logged, whereas a click
  // in the same state reports an error.
  if (!customizer_lookup::PlayerVehicle()) return;
  DVS_Customizer* customizer = customizer_lookup::PlayerCustomizer();
  if (!customizer) {
    Debug::LogError(customizer_lookup::kNoCustomizer);
    if (levelText) levelText->text = "-";
    return;
  }
  DVS_Customizer_UpgradeManager* upgrades = customizer->UpgradeManager();
  if (!upgrades) {
    Debug::LogError(kNoUpgrades);
    if (levelText) levelText->text = "-";
    return;
  }
  if (levelText) levelText->text = std::to_string(LevelOf(*upgrades, upgradeClass));
}

void DVS_UI_Upgrade::OnClick() {
  if (!customizer_lookup::PlayerVehicle()) {
    Debug::LogError(customizer_lookup::kNoVehicle);
    return;
  }
  DVS_Customizer* customizer = customizer_lookup::PlayerCustomizer();
  if (!customizer) {
    Debug::LogError(customizer_lookup::kNoCustomizer);
    return;
  }
  DVS_Customizer_UpgradeManager* upgrades = customizer->UpgradeManager();
  if (!upgrades) {
    Debug::LogError(kNoUpgrades);
    if (levelText) levelText->text = "-";
    return;
  }
  // The last step starts from level 4. At 5 no upgrade call is made and the click just shows the
  // level again.
  if (LevelOf(*upgrades, upgradeClass) <= 4) {
    switch (upgradeClass) {
      case UpgradeClass::Engine: upgrades->UpgradeEngine(); break;
      case UpgradeClass::Handling: upgrades->UpgradeHandling(); break;
      case UpgradeClass::Brake: upgrades->UpgradeBrake(); break;
      case UpgradeClass::Speed: upgrades->UpgradeSpeed(); break;
    }
  }
  CheckLevel();
}

void DVS_UI_Upgrade::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, upgradeClass);
  CW_FIELD(v, levelText);
}

}  // namespace cw
