/*
 * Ties one slider to one suspension or camber setting of the player's vehicle. Enabling the slider
 * loads the stored setting from the loadout, and moving it sends the value to the tuning manager's
 * matching setter. Both paths end in ShowValue, which refreshes the label.
 */
#include "game/customization/DVS_UI_CustomizationSlider.h"

#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "game/customization/CustomizerLookup.h"
#include "game/customization/DVS_Customizer_CustomizationManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_CustomizationSlider);

void DVS_UI_CustomizationSlider::Awake() { slider = GetComponent<cw::Slider>(); }

void DVS_UI_CustomizationSlider::OnEnable() {
  DVS_Customizer* customizer = customizer_lookup::PlayerCustomizer();
  // The slider comes from Awake, so without one on this object nothing is loaded.
  if (!customizer || !slider) return;
  const DVS_CustomizationData& d = customizer->GetLoadout().customizationData;
  // Indexed by the number behind customizationClass, so the ten entries must stay in that enum's
  // order or a slider would show another setting's value.
  const float values[] = {d.cambersFront,          d.cambersRear,          d.suspensionSpringForceFront,
                          d.suspensionSpringForceRear, d.suspensionDistanceFront, d.suspensionDistanceRear,
                          d.suspensionDamperFront, d.suspensionDamperRear, d.suspensionTargetFront,
                          d.suspensionTargetRear};
  // Set without notifying, so loading the stored value is not taken for a change by the player.
  slider->SetValueWithoutNotify(values[static_cast<size_t>(customizationClass)]);
  ShowValue();
}

void DVS_UI_CustomizationSlider::OnSlider(float value) {
  DVS_Customizer* customizer = customizer_lookup::PlayerCustomizer();
  DVS_Customizer_CustomizationManager* tuning = customizer ? customizer->CustomizationManager() : nullptr;
  if (tuning) {
    using C = CustomizationClass;
    switch (customizationClass) {
      case C::Cambers_Front: tuning->SetFrontCamber(value); break;
      case C::Cambers_Rear: tuning->SetRearCamber(value); break;
      case C::SuspensionSprings_Front: tuning->SetFrontSpringForce(value); break;
      case C::SuspensionSprings_Rear: tuning->SetRearSpringForce(value); break;
      case C::SuspensionDistances_Front: tuning->SetFrontSuspensionDistance(value); break;
      case C::SuspensionDistances_Rear: tuning->SetRearSuspensionDistance(value); break;
      case C::SuspensionDampers_Front: tuning->SetFrontDamper(value); break;
      case C::SuspensionDampers_Rear: tuning->SetRearDamper(value); break;
      case C::SuspensionTargets_Front: tuning->SetFrontSuspensionTarget(value); break;
      case C::SuspensionTargets_Rear: tuning->SetRearSuspensionTarget(value); break;
    }
  }
  // Runs without a tuning manager too, so the label still follows the slider.
  ShowValue();
}

void DVS_UI_CustomizationSlider::ShowValue() {
  // Rounds to a whole number with halves away from zero, so 2.5 shows as 3 and 0.2 as 0; the
  // setter still gets the unrounded value.
  if (sliderValue && slider) sliderValue->text = std::to_string(static_cast<long long>(std::lround(slider->value())));
}

void DVS_UI_CustomizationSlider::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, customizationClass);
  CW_FIELD(v, sliderValue);
}

}  // namespace cw
