#pragma once
// One on-screen button of the driving screen; its type picks one of 23 actions on the
// player's vehicle (engine, assists, lights, gears), the scene manager (record and replay,
// camera), the display (customization), the engine's quality level or its time scale. A tap
// reaches it as a pointer click; a scene may call OnClicked from a button's event as well.
// The Gear type is a lever instead: a scrollbar below the button whose thirds pick drive,
// neutral and reverse. Toggles show their state in the button's image (white on, grey off).

#include <span>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_CarControllerV4;

class DVS_UI_DashboardButton final : public DVS_Core, public IPointerClickHandler {
  CW_COMPONENT(DVS_UI_DashboardButton)

 public:
  enum class ButtonType {
    Start = 0,
    ABS = 1,
    ESP = 2,
    TCS = 3,
    Headlights = 4,
    LeftIndicator = 5,
    RightIndicator = 6,
    Gear = 7,
    Low = 8,
    Med = 9,
    High = 10,
    SH = 11,
    GearUp = 12,
    GearDown = 13,
    HazardLights = 14,
    SlowMo = 15,
    Record = 16,
    Replay = 17,
    Neutral = 18,
    ChangeCamera = 19,
    CustomizeOn = 20,
    CustomizeOff = 21,
    Restore = 22,
  };

  static constexpr Color kToggleOn = Color::white;
  static constexpr Color kToggleOff{0.25f, 0.25f, 0.25f, 1.0f};

  // Settings.
  ButtonType _buttonType = ButtonType::ABS;

  // State: the lever's last third, 0 drive, 1 neutral, 2 reverse.
  int gearDirection = 0;

  // Runs the button's action, then shows the toggle's state.
  void OnClicked();
  // The lever moved to `value` (0..1).
  void OnGearShifterChanged(float value);

  void OnPointerClick(PointerEventData& eventData) override;
  void Awake() override;
  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Act(DVS_CarControllerV4* vehicle);
  void ShowState();

  Ptr<Button> button;          // the button on this object
  Ptr<Scrollbar> gearShifter;  // the Gear type's lever: the first scrollbar below the button
};

inline constexpr std::string_view kButtonTypeNames[] = {
    "Start",  "ABS",    "ESP",     "TCS",          "Headlights",  "LeftIndicator", "RightIndicator", "Gear",
    "Low",    "Med",    "High",    "SH",           "GearUp",      "GearDown",      "HazardLights",   "SlowMo",
    "Record", "Replay", "Neutral", "ChangeCamera", "CustomizeOn", "CustomizeOff",  "Restore"};
constexpr std::span<const std::string_view> EnumNames(DVS_UI_DashboardButton::ButtonType) { return kButtonTypeNames; }

}  // namespace cw
