#include "game/vehicle/DVS_API.h"

#include <string>

#include "engine/core/Log.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_SkidmarksManager.h"

namespace cw {

void DVS_API::SetMobileController(DVS_Settings::MobileController kind) {
  DVS_Settings::Instance()->mobileController = kind;
  Debug::Log("Mobile Controller has been changed to " +
             std::string(EnumNames(kind)[static_cast<size_t>(kind)]));
}

void DVS_API::SetBehavior(int index) {
  DVS_Core::GetSceneManager()->SetBehavior(index);
  Debug::Log("Behavior has been changed to " + std::to_string(index));
}

void DVS_API::SetControl(DVS_CarControllerV4* vehicle, bool state) { vehicle->canControl = state; }

void DVS_API::SetEngine(DVS_CarControllerV4* vehicle, bool state) { vehicle->SetEngine(state); }

void DVS_API::CleanSkidmarks() {
  if (DVS_SkidmarksManager* marks = DVS_SkidmarksManager::Existing()) marks->ClearAllMarks();
}

void DVS_API::CleanSkidmarks(int groundIndex) {
  if (DVS_SkidmarksManager* marks = DVS_SkidmarksManager::Existing()) marks->ClearMarks(groundIndex);
}

}  // namespace cw
