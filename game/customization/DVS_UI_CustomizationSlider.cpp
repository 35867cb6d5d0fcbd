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
  if (!customizer || !slider) return;
  const DVS_CustomizationData& d = customizer->GetLoadout().customizationData;
  const float values[] = {d.cambersFront,          d.cambersRear,          d.suspensionSpringForceFront,
                          d.suspensionSpringForceRear, d.suspensionDistanceFront, d.suspensionDistanceRear,
                          d.suspensionDamperFront, d.suspensionDamperRear, d.suspensionTargetFront,
                          d.suspensionTargetRear};
  slider->SetValueWithoutNotify(values[static_cast<size_t>(customizationClass)]);
  ShowValue();
}

void DVS_UI_CustomizationSlider::OnSlider(float value) {
  DVS_Customizer* customizer = customizer_lookup::PlayerCustomizer();
  DVS_Customizer_CustomizationManager* tuning = customizer ? customizer->CustomizationManager() : nullptr;
  if (tuning) {
    using Setter = void (DVS_Customizer_CustomizationManager::*)(float);
    static constexpr Setter kSetters[] = {
        &DVS_Customizer_CustomizationManager::SetFrontCamber,           &DVS_Customizer_CustomizationManager::SetRearCamber,
        &DVS_Customizer_CustomizationManager::SetFrontSpringForce,      &DVS_Customizer_CustomizationManager::SetRearSpringForce,
        &DVS_Customizer_CustomizationManager::SetFrontSuspensionDistance,
        &DVS_Customizer_CustomizationManager::SetRearSuspensionDistance,
        &DVS_Customizer_CustomizationManager::SetFrontDamper,           &DVS_Customizer_CustomizationManager::SetRearDamper,
        &DVS_Customizer_CustomizationManager::SetFrontSuspensionTarget,
        &DVS_Customizer_CustomizationManager::SetRearSuspensionTarget};
    (tuning->*kSetters[static_cast<size_t>(customizationClass)])(value);
  }
  ShowValue();
}

void DVS_UI_CustomizationSlider::ShowValue() {
  if (sliderValue && slider) sliderValue->text = std::to_string(static_cast<long long>(std::lround(slider->value())));
}

void DVS_UI_CustomizationSlider::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, customizationClass);
  CW_FIELD(v, sliderValue);
}

}  // namespace cw
