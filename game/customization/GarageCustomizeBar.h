#pragma once
// The garage's paint shop: for an owned coach, "Customize" brings the real coach onto the
// turntable with the customization screen over it. While it is open the garage camera is a
// showroom camera (a drag on the screen orbits it round the coach) and the turntable's swipe
// rests; on the way out the camera is back where the garage stands it, and the customized
// coach stays on show in its new looks.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class CityCamSwipe;
class CityGarageBar;
class DVS_CarControllerV4;
class DVS_CustomizationDemo;
class DVS_Customizer;
class DVS_ShowroomCamera;

class GarageCustomizeBar final : public DVS_Core {
  CW_COMPONENT(GarageCustomizeBar)

 public:
  Ptr<CityGarageBar> garage;
  Ptr<GameObject> customizeButton;      // shown for an owned coach while the garage panel is up
  Ptr<GameObject> customizationScreen;  // the customization canvas
  Ptr<DVS_CustomizationDemo> showroom;  // stands the coach on the turntable's spot
  Ptr<CityCamSwipe> swipe;                  // turns the turntable, resting while customizing
  Ptr<Transform> turntable;
  Ptr<DVS_ShowroomCamera> showroomCamera;   // on the garage camera, on only while customizing
  std::vector<Ptr<GameObject>> coachTemplates;  // by roster index

  static constexpr float kRideStep = 0.1f;    // of the suspension travel
  static constexpr float kCamberStep = 1.0f;  // degrees

  // Takes a coach copy down to what it looks like: meshes, their renderers, and the paint
  // and spoiler parts that own the painted materials. Everything that would run goes.
  static void StripToLooks(GameObject* coach);

  void Customize_Open();
  void Customize_Close();
  // Back to the coach as it was built: the loadout deleted.
  void Customize_Reset();
  // A tuning step: 0 rides higher, 1 lower (a tenth of the travel), 2 and 3 one degree less
  // or more camber, on both axles.
  void Customize_Tune(int step);
  bool customizing() const { return static_cast<bool>(vehicle); }
  DVS_CarControllerV4* CustomizedVehicle() const { return vehicle.get(); }

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  DVS_Customizer* Customizer() const;
  // The showroom camera takes over from where the garage camera stands (no jump), and hands
  // it back there.
  void StartShowroom();
  void EndShowroom();

  Ptr<DVS_CarControllerV4> vehicle;
  int index = -1;
  Vector3 homePosition;  // the garage camera's own pose, kept while customizing
  Quaternion homeRotation = Quaternion::identity;
};

}  // namespace cw
