#pragma once
// A tuning slider of the customization screen: shows the loadout's value of its class when
// it opens and sends every change to the customizer's tuning manager.

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace cw {

class DVS_UI_CustomizationSlider final : public Component {
  CW_COMPONENT(DVS_UI_CustomizationSlider)

 public:
  enum class CustomizationClass {
    Cambers_Front = 0,
    Cambers_Rear = 1,
    SuspensionSprings_Front = 2,
    SuspensionSprings_Rear = 3,
    SuspensionDistances_Front = 4,
    SuspensionDistances_Rear = 5,
    SuspensionDampers_Front = 6,
    SuspensionDampers_Rear = 7,
    SuspensionTargets_Front = 8,
    SuspensionTargets_Rear = 9,
  };

  CustomizationClass customizationClass = CustomizationClass::Cambers_Front;
  Ptr<Text> sliderValue;

  void OnSlider(float value);
  void Awake() override;
  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowValue();
  Ptr<cw::Slider> slider;
};

inline constexpr std::string_view kCustomizationClassNames[] = {
    "Cambers_Front",           "Cambers_Rear",           "SuspensionSprings_Front",   "SuspensionSprings_Rear",
    "SuspensionDistances_Front", "SuspensionDistances_Rear", "SuspensionDampers_Front", "SuspensionDampers_Rear",
    "SuspensionTargets_Front", "SuspensionTargets_Rear"};
constexpr std::span<const std::string_view> EnumNames(DVS_UI_CustomizationSlider::CustomizationClass) {
  return kCustomizationClassNames;
}

}  // namespace cw
