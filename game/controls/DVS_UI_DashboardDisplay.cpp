/*
 * Keeps the driving screen current in two steps each frame: Update shows the panels that fit
 * displayType, then LateUpdate writes the texts and colours the lamps. The scene manager's link,
 * SetDisplayType and other code only store a new displayType, which takes effect at the next
 * Update. Figures come from the DVS_DashboardInputs on the same object, while heat, fuel and rev
 * lamps read the vehicle directly. Widgets left unassigned are skipped, so a scene may use just
 * some of them.
 */
#include "game/controls/DVS_UI_DashboardDisplay.h"

#include "engine/core/Fields.h"
#include "game/controls/DVS_DashboardInputs.h"
#include "game/controls/DashboardReadings.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_DashboardDisplay);

namespace {

using DisplayType = DVS_UI_DashboardDisplay::DisplayType;
using IndicatorsOn = DVS_CarControllerV4::IndicatorsOn;

void ShowWhen(GameObject* panel, bool shown) {
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

// Writes a label only when its text changes, so an unchanged label is not laid out again.
void Write(Text* label, std::string_view text) {
  if (label && label->text != text) label->text.assign(text.data(), text.size());
}

void Paint(Image* lamp, const Color& colour) {
  if (lamp) lamp->color = colour;
}

// The scene manager finds the scene's first display and shows it (Full, or left in
// Customization) while its player vehicle can be driven, and hides it (Off) otherwise.
const bool linked = [] {
  // Runs once during static initialisation; the returned true only gives the constant a value.
  DVS_SceneManager::Links& l = DVS_SceneManager::links();
  l.findDashboard = []() -> Component* { return FindObjectOfType<DVS_UI_DashboardDisplay>(); };
  l.dashboardShow = [](Component& display, bool shown) {
    // The cast is unchecked: it relies on being handed the component that findDashboard returned.
    auto& d = static_cast<DVS_UI_DashboardDisplay&>(display);
    if (!shown) {
      d.displayType = DisplayType::Off;
    } else if (d.displayType != DisplayType::Customization) {
      // TopButtonsOnly becomes Full as well. Customization survives repeated showing but not a
      // hide, which stores Off and so leads back to Full.
      d.displayType = DisplayType::Full;
    }
  };
  return true;
}();

}  // namespace

DVS_DashboardInputs* DVS_UI_DashboardDisplay::Inputs() {
  // A failed search is not remembered, so the next call looks again.
  if (!dashboardInputs) dashboardInputs = gameObject()->GetComponent<DVS_DashboardInputs>();
  return dashboardInputs.get();
}

void DVS_UI_DashboardDisplay::SetDisplayType(int type) {
  // Numbers outside 0 to 3 are ignored. Off must stay the last enumerator for this range test to
  // hold.
  if (type >= 0 && type <= static_cast<int>(DisplayType::Off)) displayType = static_cast<DisplayType>(type);
}

void DVS_UI_DashboardDisplay::Awake() {
  if (carSelectionDropdown) carSelectionDropdown->gameObject()->SetActive(true);
}

void DVS_UI_DashboardDisplay::Update() {
  const DVS_Settings* settings = GetSettings();
  if (Dropdown* controls = mobileControllersDropdown.get()) {
    controls->interactable = settings && settings->mobileControllerEnabled;
  }
  // TopButtonsOnly and Off both hide all three panels.
  const bool driving = displayType == DisplayType::Full;
  ShowWhen(controllerButtons.get(), driving);
  ShowWhen(gauges.get(), driving);
  ShowWhen(customizationMenu.get(), displayType == DisplayType::Customization);
}

// After every Update, so the texts show this frame's values.
void DVS_UI_DashboardDisplay::LateUpdate() {
  DVS_DashboardInputs* inputs = Inputs();
  // Without enabled inputs, the texts, lamps and recording label keep what they last showed.
  if (!inputs || !inputs->enabled()) return;
  DVS_SceneManager* manager = DVS_SceneManager::Existing();
  // When the manager has no player vehicle, the one already held stays in use.
  if (findPlayerVehicleAuto && manager && manager->activePlayerVehicle) vehicle = manager->activePlayerVehicle;
  // ColourLamps dereferences vehicle without a test and depends on this return.
  if (!vehicle) return;

  const DVS_Settings* settings = GetSettings();
  // Missing settings mean km/h.
  WriteTexts(*inputs, settings && settings->units == DVS_Settings::Units::MPH);
  ColourLamps(*inputs);

  if (Text* label = recordingLabel.get()) {
    using RecordMode = DVS_SceneManager::RecordMode;
    // No manager counts as Neutral, which hides the label.
    const RecordMode mode = manager ? manager->recordMode : RecordMode::Neutral;
    const bool shown = mode != RecordMode::Neutral;
    ShowWhen(label->gameObject(), shown);
    Write(label, mode == RecordMode::Record ? "Recording" : mode == RecordMode::Play ? "Playing" : "");
    if (shown) label->color = mode == RecordMode::Record ? dashboard::lamps::kRed : dashboard::lamps::kGreen;
  }
}

void DVS_UI_DashboardDisplay::WriteTexts(const DVS_DashboardInputs& inputs, bool mph) {
  // One buffer serves all three texts because Write copies each before the next is formatted. The
  // longest speed text needs 16 chars: 11 for -1000000000, 4 for the line break and unit, 1 for
  // the terminator.
  char buffer[32];
  if (RPMLabel) Write(RPMLabel.get(), dashboard::WholeNumber(inputs.RPM, buffer, sizeof buffer));
  // 100 km/h with mph set is multiplied by 0.62 and reads 62 above MPH.
  if (KMHLabel) Write(KMHLabel.get(), dashboard::SpeedText(inputs.KMH, mph, buffer, sizeof buffer));
  if (GearLabel) {
    // Gear is an index from 0, so index 2 reads 3; neutral or a running change shows N even in
    // reverse.
    Write(GearLabel.get(), dashboard::GearText(inputs.NGear, inputs.changingGear, static_cast<int>(inputs.Gear),
                                               inputs.direction, buffer, sizeof buffer));
  }
}

void DVS_UI_DashboardDisplay::ColourLamps(const DVS_DashboardInputs& inputs) {
  namespace lamps = dashboard::lamps;
  Paint(ABS.get(), inputs.ABS ? color_On : color_Off);
  Paint(ESP.get(), inputs.ESP ? color_On : color_Off);
  Paint(Park.get(), inputs.Park ? lamps::kRed : color_Off);
  Paint(Headlights.get(), inputs.Headlights ? lamps::kGreen : color_Off);

  const DVS_CarControllerV4& car = *vehicle;
  // Red starts at 100 for heat, below 10 for fuel, and 500 under the maximum for revs: with a
  // maximum of 7000, from 6500 up.
  Paint(heatIndicator.get(), dashboard::HeatLamp(car.engineHeat));
  Paint(fuelIndicator.get(), dashboard::FuelLamp(car.fuelTank));
  Paint(rpmIndicator.get(), dashboard::RpmLamp(car.engineRPM, car.maxEngineRPM));

  // Both lamps must be assigned, or neither is painted. All lights the two together.
  if (leftIndicator && rightIndicator) {
    const bool left = inputs.indicators == IndicatorsOn::Left || inputs.indicators == IndicatorsOn::All;
    const bool right = inputs.indicators == IndicatorsOn::Right || inputs.indicators == IndicatorsOn::All;
    leftIndicator->color = left ? lamps::kIndicatorLit : lamps::kIndicatorDim;
    rightIndicator->color = right ? lamps::kIndicatorLit : lamps::kIndicatorDim;
  }
}

void DVS_UI_DashboardDisplay::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, displayType);
  CW_FIELD(v, findPlayerVehicleAuto);
  CW_FIELD(v, controllerButtons);
  CW_FIELD(v, gauges);
  CW_FIELD(v, customizationMenu);
  CW_FIELD(v, RPMLabel);
  CW_FIELD(v, KMHLabel);
  CW_FIELD(v, GearLabel);
  CW_FIELD(v, recordingLabel);
  CW_FIELD(v, ABS);
  CW_FIELD(v, ESP);
  CW_FIELD(v, Park);
  CW_FIELD(v, Headlights);
  CW_FIELD(v, leftIndicator);
  CW_FIELD(v, rightIndicator);
  CW_FIELD(v, heatIndicator);
  CW_FIELD(v, fuelIndicator);
  CW_FIELD(v, rpmIndicator);
  CW_FIELD(v, color_On);
  CW_FIELD(v, color_Off);
  CW_FIELD(v, mobileControllersDropdown);
  CW_FIELD(v, carSelectionDropdown);
  CW_FIELD(v, vehicle);
  // The cached pointer is visited too; Inputs() searches only while it is null.
  CW_FIELD(v, dashboardInputs);
}

}  // namespace cw
