#pragma once
// The on-screen controls of the driving screen: shows the widgets of the chosen layout (the
// settings' mobileController: touch buttons, tilt, steering wheel or joystick), reads them
// every frame and writes the static `mobileInputs` record that the input manager copies while
// the settings' mobileControllerEnabled is on. Tilt steering reads the input system's
// accelerometer (a virtual one on a desktop; none: tilt gives 0).
//
// Layouts (shown / hidden; the brake takes the left button's place under tilt, where there
// are no steering buttons, and goes back home in the others):
//
//   widget               TouchScreen   Gyro         SteeringWheel   Joystick
//   left, right          shown         hidden       hidden          hidden
//   steering wheel       hidden        hidden       shown           hidden
//   joystick             hidden        hidden       hidden          shown
//   NOS                  with NOS      with NOS     hidden          with NOS
//   wheel NOS            hidden        hidden       with NOS        hidden
//   accelerometer        off           on           off             off
//
// "With NOS": only when the player's vehicle has boost.

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"
#include "game/controls/DVS_Inputs.h"
#include "game/vehicle/DVS_Core.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

class DVS_UI_Controller;
class DVS_UI_Joystick;
class DVS_UI_SteeringWheelController;

class DVS_MobileButtons final : public DVS_Core {
  CW_COMPONENT(DVS_MobileButtons)

 public:
  DVS_MobileButtons() = default;
  DVS_MobileButtons(const DVS_MobileButtons& other);

  // ---- settings: the widgets (any may be missing; a missing one reads 0) ----
  Ptr<DVS_UI_Controller> gasButton;
  Ptr<DVS_UI_Controller> gradualGasButton;  // the gas slider, with useGradualThrottle
  Ptr<DVS_UI_Controller> brakeButton;
  Ptr<DVS_UI_Controller> leftButton;
  Ptr<DVS_UI_Controller> rightButton;
  Ptr<DVS_UI_Controller> handbrakeButton;
  Ptr<DVS_UI_Controller> NOSButton;               // of the touch, tilt and joystick layouts
  Ptr<DVS_UI_Controller> NOSButtonSteeringWheel;  // of the steering-wheel layout
  Ptr<DVS_UI_SteeringWheelController> steeringWheel;
  Ptr<DVS_UI_Joystick> joystick;
  bool useGradualThrottle = false;

  // What the on-screen controls drive, for the whole process.
  static inline DVS_Inputs mobileInputs;

  // Shows the widgets when the on-screen controls are enabled, hides them all otherwise.
  void RefreshControls();

  // The last readings (for scripts and tests).
  float gyroValue() const { return gyroValue_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);

 private:
  void EnableControls();
  void DisableControls();
  void ApplyLayout(DVS_Settings::MobileController kind);
  void ReadWidgets();
  void WriteMobileInputs();
  void Tilt(bool wanted);
  void BrakeHome();
  void BrakeToLeft();

  // The brake button's own place in its parent, taken at start.
  struct Placement {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition;
  };
  // Runtime state; a copy starts afresh.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    float gasValue = 0.0f, brakeValue = 0.0f, leftValue = 0.0f, rightValue = 0.0f, wheelValue = 0.0f;
    float handbrakeValue = 0.0f, nosValue = 0.0f, joystickValue = 0.0f;
    bool canUseNOS = false;
    bool lastGradualThrottle = false;
    bool brakeHomeRecorded = false;
    bool brakeMoved = false;
    bool gyroUsedHere = false;  // without an input manager
    Placement brakeButtonHome;
    Event<>::Token vehicleChanged = 0;
  } state_;
  float gyroValue_ = 0.0f;
};

}  // namespace cw
