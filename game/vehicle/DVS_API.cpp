/*
 * Turns static calls into work on shared objects: the settings, the scene manager, the skid mark
 * manager or a vehicle passed in. Most functions forward straight to the scene manager and keep no
 * state of their own. Repairing without a vehicle and cleaning skid marks go through Existing()
 * instead, and do nothing when it returns null.
 */
#include "game/vehicle/DVS_API.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_SkidmarksManager.h"

namespace cw {

void DVS_API::SetMobileController(DVS_Settings::MobileController kind) {
  // The settings object is shared, so the choice holds for every vehicle and not just the one that
  // asked.
  DVS_Settings::Instance()->mobileController = kind;
  // The enum value doubles as the index into its name table, so the two must stay in the same
  // order.
  Debug::Log("Mobile Controller has been changed to " +
             std::string(EnumNames(kind)[static_cast<size_t>(kind)]));
}

void DVS_API::SetBehavior(int index) {
  DVS_Core::GetSceneManager()->SetBehavior(index);
  Debug::Log("Behavior has been changed to " + std::to_string(index));
}

DVS_CarControllerV4* DVS_API::SpawnVehicle(const DVS_CarControllerV4* vehicle, const Vector3& position,
                                           const Quaternion& rotation, bool registerAsPlayerVehicle,
                                           bool isControllable, bool isEngineRunning) {
  // A missing template or a failed copy gives null, so callers have to check the result.
  if (!vehicle) return nullptr;
  DVS_CarControllerV4* spawned = Instantiate(vehicle, position, rotation);
  if (!spawned) return nullptr;
  // Covers a template that is kept inactive; the copy is switched on before the manager gets to
  // see it.
  spawned->gameObject()->SetActive(true);
  if (registerAsPlayerVehicle) {
    // The control and engine flags are used only here; without registration they have no effect.
    DVS_Core::GetSceneManager()->RegisterPlayer(spawned, isControllable, isEngineRunning);
  }
  return spawned;
}

void DVS_API::RegisterPlayerVehicle(DVS_CarControllerV4* vehicle) {
  DVS_Core::GetSceneManager()->RegisterPlayer(vehicle);
}

void DVS_API::RegisterPlayerVehicle(DVS_CarControllerV4* vehicle, bool isControllable) {
  DVS_Core::GetSceneManager()->RegisterPlayer(vehicle, isControllable);
}

void DVS_API::RegisterPlayerVehicle(DVS_CarControllerV4* vehicle, bool isControllable, bool engineState) {
  DVS_Core::GetSceneManager()->RegisterPlayer(vehicle, isControllable, engineState);
}

void DVS_API::DeRegisterPlayerVehicle() { DVS_Core::GetSceneManager()->DeRegisterPlayer(); }

void DVS_API::StartStopRecord() { DVS_Core::GetSceneManager()->Record(); }
void DVS_API::StartStopReplay() { DVS_Core::GetSceneManager()->Play(); }
void DVS_API::StopRecordReplay() { DVS_Core::GetSceneManager()->Stop(); }
void DVS_API::ChangeCamera() { DVS_Core::GetSceneManager()->ChangeCamera(); }

void DVS_API::Transport(const Vector3& position, const Quaternion& rotation) {
  DVS_Core::GetSceneManager()->Transport(position, rotation);
}

void DVS_API::Transport(DVS_CarControllerV4* vehicle, const Vector3& position, const Quaternion& rotation) {
  DVS_Core::GetSceneManager()->Transport(vehicle, position, rotation);
}

void DVS_API::SetControl(DVS_CarControllerV4* vehicle, bool state) { vehicle->canControl = state; }

void DVS_API::SetEngine(DVS_CarControllerV4* vehicle, bool state) { vehicle->SetEngine(state); }

void DVS_API::Repair(DVS_CarControllerV4* vehicle) {
  // The overload without a vehicle may pass null when no player vehicle is active, and this check
  // absorbs it.
  if (vehicle) vehicle->RepairVehicle();
}

void DVS_API::Repair() {
  if (const DVS_SceneManager* scene = DVS_SceneManager::Existing()) Repair(scene->activePlayerVehicle.get());
}

void DVS_API::CleanSkidmarks() {
  if (DVS_SkidmarksManager* marks = DVS_SkidmarksManager::Existing()) marks->ClearAllMarks();
}

void DVS_API::CleanSkidmarks(int groundIndex) {
  if (DVS_SkidmarksManager* marks = DVS_SkidmarksManager::Existing()) marks->ClearMarks(groundIndex);
}

}  // namespace cw
