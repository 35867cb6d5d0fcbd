/*
 * Turns a tap on a dashboard button, or a move of the gear lever, into one action and repaints the
 * toggles. A click passes the interactable test in OnPointerClick, then OnClicked runs the
 * quality, time, scene and display actions itself and hands the others to Act. The lever works
 * only after Awake has connected its scrollbar to OnGearShifterChanged. Scene manager and player
 * vehicle are fetched again on each call, so a change of car needs no update here; while either is
 * null, the actions that need it do nothing.
 */
#include "game/controls/DVS_UI_DashboardButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/controls/DVS_UI_DashboardDisplay.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_DashboardButton);

namespace {

using Type = DVS_UI_DashboardButton::ButtonType;
using IndicatorsOn = DVS_CarControllerV4::IndicatorsOn;
using DisplayType = DVS_UI_DashboardDisplay::DisplayType;

// The same indicator pressed again switches them off; another one takes over.
void Indicate(DVS_CarControllerV4& vehicle, IndicatorsOn side) {
  vehicle.indicatorsOn = vehicle.indicatorsOn == side ? IndicatorsOn::Off : side;
}

// Off, then low beam, then low and high beam, then off again.
void CycleHeadlights(DVS_CarControllerV4& vehicle) {
  // High beam is tested first because low beam is still on in that step; testing low beam first
  // would never reach off.
  if (vehicle.highBeamHeadLightsOn) {
    vehicle.lowBeamHeadLightsOn = false;
    vehicle.highBeamHeadLightsOn = false;
  } else if (vehicle.lowBeamHeadLightsOn) {
    vehicle.highBeamHeadLightsOn = true;
  } else {
    vehicle.lowBeamHeadLightsOn = true;
  }
}

// Record and replay reach the recorders through the scene manager; this build has none yet.
void RecorderCommand(DVS_SceneManager* manager, Type type) {
  const DVS_SceneManager::Links& l = DVS_SceneManager::links();
  // Tested before the manager, so the log line appears even in a scene that has none.
  if (!l.recorderRecord) {
    Debug::Log("Dashboard: record and replay are not in this build yet; the button does nothing");
    return;
  }
  if (!manager) return;
  if (type == Type::Record) manager->Record();
  if (type == Type::Replay) manager->Play();
  if (type == Type::Neutral) manager->Stop();
}

void SetDisplay(DVS_SceneManager* manager, DisplayType type) {
  // Only the type is stored; the display switches its panels in its own Update.
  if (manager && manager->activePlayerCanvas) manager->activePlayerCanvas->displayType = type;
}

}  // namespace

void DVS_UI_DashboardButton::Awake() {
  button = gameObject()->GetComponent<Button>();
  if (_buttonType != ButtonType::Gear) return;
  gearShifter = gameObject()->GetComponentInChildren<Scrollbar>(true);
  if (!gearShifter) return;
  Ptr<DVS_UI_DashboardButton> self(this);
  // The listener tests a Ptr to this button at each call instead of using a raw pointer.
  gearShifter->onValueChanged.AddListener([self](float value) {
    if (self) self->OnGearShifterChanged(value);
  });
}

void DVS_UI_DashboardButton::OnEnable() { ShowState(); }

void DVS_UI_DashboardButton::OnPointerClick(PointerEventData&) {
  // An object without a Button still accepts taps. A direct call of OnClicked skips this test.
  if (button && !button->IsInteractable()) return;
  OnClicked();
}

void DVS_UI_DashboardButton::OnClicked() {
  DVS_SceneManager* manager = DVS_SceneManager::Existing();
  DVS_CarControllerV4* vehicle = manager ? manager->activePlayerVehicle.get() : nullptr;
  switch (_buttonType) {
    case Type::Low: QualitySettings::SetQualityLevel(1, true); break;
    case Type::Med: QualitySettings::SetQualityLevel(3, true); break;
    case Type::High: QualitySettings::SetQualityLevel(5, true); break;
    case Type::SlowMo:
      // The exact float comparison works because the same constant was set: from 1 the first click
      // sets it, the second finds it equal and returns to 1.
      Time::SetTimeScale(
          Time::timeScale() == DVS_SceneManager::kSlowMotionTimeScale ? 1.0f : DVS_SceneManager::kSlowMotionTimeScale);
      break;
    case Type::Record:
    case Type::Replay:
    case Type::Neutral: RecorderCommand(manager, _buttonType); break;
    case Type::ChangeCamera:
      if (manager) manager->ChangeCamera();
      break;
    case Type::CustomizeOn: SetDisplay(manager, DisplayType::Customization); break;
    case Type::CustomizeOff:
      SetDisplay(manager, DisplayType::Full);
      if (DVS_SceneManager::links().closeCustomization) DVS_SceneManager::links().closeCustomization();
      break;
    case Type::Restore:
      if (vehicle && DVS_SceneManager::links().restoreCustomization) DVS_SceneManager::links().restoreCustomization(*vehicle);
      break;
    case Type::Gear: break;  // the lever acts
    default:
      // Types without a case above need the player's vehicle; a new vehicle action needs a case in
      // Act only.
      if (vehicle) Act(vehicle);
      break;
  }
  // Comes after the action so that the colour reads the new state.
  ShowState();
}

// The actions on the player's vehicle.
void DVS_UI_DashboardButton::Act(DVS_CarControllerV4* vehicle) {
  DVS_CarControllerV4& v = *vehicle;
  switch (_buttonType) {
    case Type::Start: v.ToggleEngine(); break;
    case Type::ABS: v.ABS = !v.ABS; break;
    case Type::ESP: v.ESP = !v.ESP; break;
    case Type::TCS: v.TCS = !v.TCS; break;
    case Type::SH: v.steeringHelper = !v.steeringHelper; break;
    case Type::Headlights: CycleHeadlights(v); break;
    case Type::LeftIndicator: Indicate(v, IndicatorsOn::Left); break;
    case Type::RightIndicator: Indicate(v, IndicatorsOn::Right); break;
    case Type::HazardLights: Indicate(v, IndicatorsOn::All); break;
    case Type::GearUp: v.ShiftGearUp(); break;
    case Type::GearDown: v.ShiftGearDown(); break;
    default: break;
  }
}

void DVS_UI_DashboardButton::OnGearShifterChanged(float value) {
  DVS_SceneManager* manager = DVS_SceneManager::Existing();
  DVS_CarControllerV4* vehicle = manager ? manager->activePlayerVehicle.get() : nullptr;
  // Leaves before gearDirection is stored, so a move made without a vehicle is not taken as done.
  // The finite test also keeps a NaN from the integer cast below, where it would be undefined.
  if (!vehicle || !std::isfinite(value)) return;
  // Rounding up gives 0 only at the very end of the travel, 1 up to and including the middle, and
  // 2 beyond it: 0.3 becomes 0.6 and then 1, while 0.75 becomes 1.5 and then 2.
  const int third = static_cast<int>(std::ceil(std::clamp(value, 0.0f, 1.0f) * 2.0f));
  // A drag reports many values; the vehicle is touched only when the position changes.
  if (third == gearDirection) return;
  gearDirection = third;
  vehicle->SetGearLeverMode(true);
  if (third == 1) {
    vehicle->NGear = true;
    return;
  }
  vehicle->ChangeGear(third == 0 ? 0 : -1);
  vehicle->NGear = false;
}

// The toggles' image: white while on, grey while off; other types keep their colour.
void DVS_UI_DashboardButton::ShowState() {
  Image* image = gameObject()->GetComponent<Image>();
  DVS_SceneManager* manager = DVS_SceneManager::Existing();
  const DVS_CarControllerV4* vehicle = manager ? manager->activePlayerVehicle.get() : nullptr;
  // The image keeps its last colour when there is nothing to read.
  if (!image || !vehicle || !enabled()) return;
  bool on = false;
  switch (_buttonType) {
    case Type::ABS: on = vehicle->ABS; break;
    case Type::ESP: on = vehicle->ESP; break;
    case Type::TCS: on = vehicle->TCS; break;
    case Type::SH: on = vehicle->steeringHelper; break;
    case Type::Headlights: on = vehicle->lowBeamHeadLightsOn || vehicle->highBeamHeadLightsOn; break;
    // Returns rather than breaks, since falling through would paint the other types grey.
    default: return;
  }
  image->color = on ? kToggleOn : kToggleOff;
}

void DVS_UI_DashboardButton::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, _buttonType);
  CW_FIELD(v, gearDirection);
  CW_FIELD(v, button);
  CW_FIELD(v, gearShifter);
}

}  // namespace cw
