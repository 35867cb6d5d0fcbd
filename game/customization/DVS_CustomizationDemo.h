#pragma once
// The customization showroom: takes a vehicle out of the player's hands, stands it at
// `location`, and swaps the player camera for the showroom camera while the customization
// screen is up; DisableCustomization hands everything back.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_Camera;
class DVS_CarControllerV4;
class DVS_UI_DashboardDisplay;

class DVS_CustomizationDemo final : public DVS_Core {
  CW_COMPONENT(DVS_CustomizationDemo)

 public:
  // The first showroom in the scene, found on first use.
  static DVS_CustomizationDemo* Instance();

  Ptr<GameObject> showroomCamera;
  Ptr<DVS_Camera> DVSCamera;
  Ptr<DVS_UI_DashboardDisplay> DVSCanvas;
  Ptr<Transform> location;

  void EnableCustomization(DVS_CarControllerV4* vehicle);
  void DisableCustomization();
  DVS_CarControllerV4* CurrentVehicle() const { return currentVehicle.get(); }

  void VisitFields(FieldVisitor& v) override;

 private:
  static inline Ptr<DVS_CustomizationDemo> instance;
  Ptr<DVS_CarControllerV4> currentVehicle;
};

}  // namespace cw
