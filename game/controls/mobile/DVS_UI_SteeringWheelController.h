#pragma once
// The on-screen steering wheel: a wheel picture that a finger turns. The finger's angle from
// screen up around the wheel's centre, signed by the side of the centre it is on, turns the
// wheel (so circling the wheel keeps turning it one way, up to steeringWheelMaximumsteerAngle
// either way); let go, the wheel springs back to the centre. `input` is the wheel's angle as a
// fraction of its largest, in hundredths. It shows only in the steering-wheel layout.
//
// The wheel is let go both at the end of a drag and when the finger lifts without having
// dragged, so a tapped wheel never stays held.

#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class CanvasGroup;
class EventTrigger;
class GameObject;
class Image;
class RectTransform;
struct PointerEventData;

class DVS_UI_SteeringWheelController final : public DVS_Core {
  CW_COMPONENT(DVS_UI_SteeringWheelController)

 public:
  DVS_UI_SteeringWheelController() = default;
  DVS_UI_SteeringWheelController(const DVS_UI_SteeringWheelController& other);

  // ---- settings ----
  float steeringWheelMaximumsteerAngle = 270.0f;   // degrees either way
  float steeringWheelResetPosSpeed = 20.0f;        // return speed when let go, x 100 degrees per second
  float steeringWheelCenterDeadZoneRadius = 5.0f;  // screen pixels around the centre that do not turn it

  // ---- state ----
  float input = 0.0f;  // -1..1 in steps of 0.01, positive right

  float wheelAngle() const { return wheelAngle_; }  // degrees, positive = turned right
  bool wheelPressed() const { return wheelPressed_; }

  void OnWheelPressed(PointerEventData& pointer);
  void OnWheelDragged(PointerEventData& pointer);
  void OnWheelReleased(PointerEventData& pointer);

  void Awake() override;
  void OnEnable() override { Release(); }
  void OnDisable() override { Release(); }
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Release();
  // The unsigned angle in degrees between screen up and the touch seen from the centre.
  float TouchAngle() const;

  Ptr<GameObject> wheelObject_;
  Ptr<Image> wheelImage_;
  Ptr<RectTransform> wheelRect_;
  Ptr<CanvasGroup> wheelCanvasGroup_;
  Ptr<EventTrigger> eventTrigger_;
  float wheelAngle_ = 0.0f;
  float lastTouchAngle_ = 0.0f;
  float touchAngle_ = 0.0f;
  bool wheelPressed_ = false;
  int pointerId_ = 0;  // the finger that holds it
  // Screen pixels; the centre is taken at each press, so a resized screen turns it right.
  Vector2 wheelCenter_;
  Vector2 touchPosition_;
};

}  // namespace cw
