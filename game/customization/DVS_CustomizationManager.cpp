/*
 * Passes the customization screen's choices to the managers of one customizer, kept in vehicle.
 * That pointer is looked up again in Awake, in Start and on the scene manager's vehicle change
 * event while this component is enabled. A choice made while there is no customizer, or while it
 * lacks the manager concerned, is dropped silently. At program start the dashboard's restore and
 * close actions are also linked here.
 */
#include "game/customization/DVS_CustomizationManager.h"

#include "engine/core/Fields.h"
#include "game/customization/DVS_CustomizationDemo.h"
#include "game/customization/DVS_Customizer.h"
#include "game/customization/DVS_UI_Upgrade.h"
#include "game/customization/DVS_Customizer_PaintManager.h"
#include "game/customization/DVS_Customizer_SirenManager.h"
#include "game/customization/DVS_Customizer_SpoilerManager.h"
#include "game/customization/DVS_Customizer_UpgradeManager.h"
#include "game/customization/DVS_Customizer_WheelManager.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CustomizationManager);

namespace {

// The dashboard's Restore and CustomizeOff buttons reach the customization through these.
const bool linked = [] {
  // The links are set while this constant is initialized, before any manager component exists, so
  // they work on the vehicle passed in and not on the manager's own pointer.
  DVS_SceneManager::Links& l = DVS_SceneManager::links();
  l.restoreCustomization = [](DVS_CarControllerV4& vehicle) {
    DVS_Customizer* customizer = vehicle.GetComponentInChildren<DVS_Customizer>(true);
    if (!customizer) return;
    customizer->Delete();
    customizer->Initialize();
    // The upgrade widgets, inactive ones included, refresh last so that they read the customizer
    // after it has been set up again.
    for (DVS_UI_Upgrade* widget : FindObjectsOfType<DVS_UI_Upgrade>(true)) widget->Refresh();
  };
  l.closeCustomization = [] {
    if (DVS_CustomizationDemo* showroom = DVS_CustomizationDemo::Instance()) showroom->DisableCustomization();
  };
  return true;
}();

}  // namespace

const EventLink<DVS_CustomizationManager> DVS_CustomizationManager::kHeardEvents[] = {
    Hear<DVS_SceneManager::onVehicleChanged, &DVS_CustomizationManager::CheckVehicle>,
};

void DVS_CustomizationManager::CheckVehicle() {
  DVS_SceneManager* scene = GetSceneManager();
  DVS_CarControllerV4* player = scene ? scene->activePlayerVehicle.get() : nullptr;
  // Without a player vehicle the pointer is cleared, so later choices do not reach the previous
  // vehicle. The search includes inactive children.
  vehicle = player ? player->GetComponentInChildren<DVS_Customizer>(true) : nullptr;
}

void DVS_CustomizationManager::Awake() {
  Announce(this);
  CheckVehicle();
}

// Linking and unlinking use the same table, so an event added to it is covered by both.
void DVS_CustomizationManager::OnEnable() { LinkEvents(kHeardEvents, *this, true); }
void DVS_CustomizationManager::OnDisable() { LinkEvents(kHeardEvents, *this, false); }
// Looks again because the scene manager may have had no player vehicle yet during Awake.
void DVS_CustomizationManager::Start() { CheckVehicle(); }

void DVS_CustomizationManager::Paint(const Color& color) {
  DVS_Customizer* customizer = vehicle.get();
  if (!customizer) return;
  if (auto* paints = customizer->PaintManager()) paints->Paint(color);
  // The spoiler follows the body colour only if its manager has paintSpoilers set.
  if (auto* spoilers = customizer->SpoilerManager(); spoilers && spoilers->paintSpoilers) spoilers->Paint(color);
}

void DVS_CustomizationManager::ChangeWheels(int index) {
  if (!vehicle) return;
  if (auto* wheels = vehicle->WheelManager()) wheels->UpdateWheel(index);
}

void DVS_CustomizationManager::Spoiler(int index) {
  if (!vehicle) return;
  if (auto* spoilers = vehicle->SpoilerManager()) spoilers->Upgrade(index);
}

void DVS_CustomizationManager::Siren(int index) {
  if (!vehicle) return;
  if (auto* sirens = vehicle->SirenManager()) sirens->Upgrade(index);
}

void DVS_CustomizationManager::UpgradeEngine() {
  if (!vehicle) return;
  if (auto* upgrades = vehicle->UpgradeManager()) upgrades->UpgradeEngine();
}

void DVS_CustomizationManager::UpgradeHandling() {
  if (!vehicle) return;
  if (auto* upgrades = vehicle->UpgradeManager()) upgrades->UpgradeHandling();
}

void DVS_CustomizationManager::UpgradeBrake() {
  if (!vehicle) return;
  if (auto* upgrades = vehicle->UpgradeManager()) upgrades->UpgradeBrake();
}

void DVS_CustomizationManager::VisitFields(FieldVisitor& v) { CW_FIELD(v, vehicle); }

}  // namespace cw
