/*
 * Turns a finger's circling motion into a wheel angle and a steering value. Awake hooks the
 * handlers to the object's event trigger; they only record which finger holds the wheel and where
 * it is, and LateUpdate does the turning, the spring back and the drawing. Since input is computed
 * before the angle moves, it reflects the angle left by the previous pass.
 */
#include "game/controls/mobile/DVS_UI_SteeringWheelController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_SteeringWheelController);

DVS_UI_SteeringWheelController::DVS_UI_SteeringWheelController(const DVS_UI_SteeringWheelController& other)
    : DVS_Core(other),
      steeringWheelMaximumsteerAngle(other.steeringWheelMaximumsteerAngle),
      steeringWheelResetPosSpeed(other.steeringWheelResetPosSpeed),
      steeringWheelCenterDeadZoneRadius(other.steeringWheelCenterDeadZoneRadius) {}

void DVS_UI_SteeringWheelController::Awake() {
  GameObject* object = gameObject();
  wheelObject_ = object;
  wheelImage_ = object->GetComponent<Image>();
  wheelRect_ = object->GetComponent<RectTransform>();
  wheelCanvasGroup_ = object->GetComponent<CanvasGroup>();
  // An existing trigger is reused and one is added if there is none, as the wheel gets its pointer
  // events solely through these entries.
  EventTrigger* trigger = object->GetComponent<EventTrigger>();
  if (!trigger) trigger = object->AddComponent<EventTrigger>();
  eventTrigger_ = trigger;
  const Ptr<DVS_UI_SteeringWheelController> self = this;
  const auto on = [&](EventTriggerType type, void (DVS_UI_SteeringWheelController::*handler)(PointerEventData&)) {
    trigger->AddEntry(type).callback.AddListener([self, handler](PointerEventData& e) {
      if (DVS_UI_SteeringWheelController* wheel = self.get()) (wheel->*handler)(e);
    });
  };
  on(EventTriggerType::PointerDown, &DVS_UI_SteeringWheelController::OnWheelPressed);
  on(EventTriggerType::Drag, &DVS_UI_SteeringWheelController::OnWheelDragged);
  on(EventTriggerType::EndDrag, &DVS_UI_SteeringWheelController::OnWheelReleased);
  on(EventTriggerType::PointerUp, &DVS_UI_SteeringWheelController::OnWheelReleased);
}

float DVS_UI_SteeringWheelController::TouchAngle() const {
  return Vector2::Angle(Vector2(0.0f, 1.0f), touchPosition_ - wheelCenter_);
}

void DVS_UI_SteeringWheelController::OnWheelPressed(PointerEventData& pointer) {
  pointer.Use();
  if (RectTransform* rect = wheelRect_.get()) wheelCenter_ = rect->screenCenter();
  wheelPressed_ = true;
  // The latest press takes the wheel over: drags and releases of another finger are then ignored.
  pointerId_ = pointer.pointerId;
  touchPosition_ = pointer.position;
  // Taking the angle at the press means only later movement turns the wheel; it does not jump to
  // the finger.
  lastTouchAngle_ = TouchAngle();
}

void DVS_UI_SteeringWheelController::OnWheelDragged(PointerEventData& pointer) {
  pointer.Use();
  if (wheelPressed_ && pointer.pointerId == pointerId_) touchPosition_ = pointer.position;
}

void DVS_UI_SteeringWheelController::OnWheelReleased(PointerEventData& pointer) {
  if (pointer.pointerId == pointerId_) wheelPressed_ = false;
}

void DVS_UI_SteeringWheelController::Release() {
  wheelPressed_ = false;
  input = 0.0f;
}

void DVS_UI_SteeringWheelController::LateUpdate() {
  const DVS_Settings* settings = GetSettings();
  const bool shown = settings && settings->mobileController == DVS_Settings::MobileController::SteeringWheel;
  if (!shown) return;
  // Halves go to even, as the current rounding mode does.
  input = std::nearbyint(wheelAngle_ / steeringWheelMaximumsteerAngle * 100.0f) / 100.0f;
  // A maximum of 0 would divide 0 by 0 here, and the NaN becomes 0.
  if (!std::isfinite(input)) input = 0.0f;

  GameObject* object = wheelObject_.get();
  RectTransform* rect = wheelRect_.get();
  if (!wheelCanvasGroup_ || !rect) {
    if (object && object->activeSelf()) object->SetActive(false);
    return;
  }
  if (object && !object->activeSelf()) object->SetActive(true);

  if (wheelPressed_) {
    touchAngle_ = TouchAngle();
    if (Vector2::Distance(touchPosition_, wheelCenter_) > steeringWheelCenterDeadZoneRadius) {
      const float change = touchAngle_ - lastTouchAngle_;
      // The touch angle is unsigned, growing clockwise on the right half and shrinking clockwise
      // on the left. Going from 30 to 50 on the right adds 20; going from 150 to 130 on the left
      // gives -20, negated to 20 as well.
      wheelAngle_ += touchPosition_.x > wheelCenter_.x ? change : -change;
      wheelAngle_ = Mathf::Clamp(wheelAngle_, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
    }
    // Updated inside the dead zone too, so a finger leaving it does not add the whole angle swept
    // near the centre.
    lastTouchAngle_ = touchAngle_;
  } else if (!Mathf::Approximately(wheelAngle_, 0.0f)) {
    // The speed doubles as a snap distance in degrees: at 20, an angle of 15 goes straight to 0,
    // while 270 at a deltaTime of 0.01 moves to 250.
    if (std::fabs(wheelAngle_) < steeringWheelResetPosSpeed) {
      wheelAngle_ = 0.0f;
    } else {
      wheelAngle_ = Mathf::MoveTowards(wheelAngle_, 0.0f, steeringWheelResetPosSpeed * Time::deltaTime() * 100.0f);
    }
  }
  rect->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, -wheelAngle_));
}

void DVS_UI_SteeringWheelController::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, steeringWheelMaximumsteerAngle);
  CW_FIELD(v, steeringWheelResetPosSpeed);
  CW_FIELD(v, steeringWheelCenterDeadZoneRadius);
  CW_FIELD(v, input);
  v("wheelAngle", wheelAngle_);
  v("wheelPressed", wheelPressed_);
}

}  // namespace cw
