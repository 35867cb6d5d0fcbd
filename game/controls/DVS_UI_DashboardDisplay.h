#pragma once
// The driving screen's display: writes the rpm, speed and gear texts from its object's
// DVS_DashboardInputs, colours the warning lamps, shows the recording state and switches the
// panels that belong to the display type (buttons and gauges while driving, the customization
// menu, nothing). The scene manager finds the first display of the scene as its
// activePlayerCanvas and shows it while there is a controllable player vehicle.

#include <span>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_CarControllerV4;
class DVS_DashboardInputs;

class DVS_UI_DashboardDisplay final : public DVS_Core {
  CW_COMPONENT(DVS_UI_DashboardDisplay)

 public:
  enum class DisplayType { Full = 0, Customization = 1, TopButtonsOnly = 2, Off = 3 };

  // Settings.
  DisplayType displayType = DisplayType::Full;
  bool findPlayerVehicleAuto = true;  // take the scene manager's player vehicle when there is one
  // Panels switched by the display type.
  Ptr<GameObject> controllerButtons;
  Ptr<GameObject> gauges;
  Ptr<GameObject> customizationMenu;
  // Texts.
  Ptr<Text> RPMLabel;
  Ptr<Text> KMHLabel;
  Ptr<Text> GearLabel;
  Ptr<Text> recordingLabel;
  // Lamps.
  Ptr<Image> ABS;
  Ptr<Image> ESP;
  Ptr<Image> Park;
  Ptr<Image> Headlights;
  Ptr<Image> leftIndicator;
  Ptr<Image> rightIndicator;
  Ptr<Image> heatIndicator;
  Ptr<Image> fuelIndicator;
  Ptr<Image> rpmIndicator;
  Color color_On{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};  // lit ABS and ESP lamps
  Color color_Off = Color::white;                              // unlit lamps
  Ptr<Dropdown> mobileControllersDropdown;                     // interactable only while the mobile controls are on
  Ptr<Dropdown> carSelectionDropdown;                          // shown at creation

  // State.
  Ptr<DVS_CarControllerV4> vehicle;  // for the heat, fuel and rpm lamps

  // The DVS_DashboardInputs on this object, looked up on first use.
  DVS_DashboardInputs* Inputs();
  // Bound to the display's controls in a scene (the argument is a DisplayType).
  void SetDisplayType(int type);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void WriteTexts(const DVS_DashboardInputs& inputs, bool mph);
  void ColourLamps(const DVS_DashboardInputs& inputs);

  Ptr<DVS_DashboardInputs> dashboardInputs;
};

inline constexpr std::string_view kDisplayTypeNames[] = {"Full", "Customization", "TopButtonsOnly", "Off"};
constexpr std::span<const std::string_view> EnumNames(DVS_UI_DashboardDisplay::DisplayType) {
  return kDisplayTypeNames;
}

}  // namespace cw
