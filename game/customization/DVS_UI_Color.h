#pragma once
// A paint button of the customization screen: paints the body (and the spoilers) its colour.

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace cw {

class DVS_UI_Color final : public Component {
  CW_COMPONENT(DVS_UI_Color)

 public:
  enum class PickedColor { Orange = 0, Red = 1, Green = 2, Blue = 3, Black = 4, White = 5, Cyan = 6, Magenta = 7, Pink = 8 };

  PickedColor _pickedColor = PickedColor::Orange;

  // The colour a choice paints; orange carries alpha 1.5, as the paint shop always had it.
  static Color ColorOf(PickedColor picked);
  void OnClick();
  void VisitFields(FieldVisitor& v) override;
};

inline constexpr std::string_view kPickedColorNames[] = {"Orange", "Red",   "Green",   "Blue", "Black",
                                                         "White",  "Cyan", "Magenta", "Pink"};
constexpr std::span<const std::string_view> EnumNames(DVS_UI_Color::PickedColor) { return kPickedColorNames; }

}  // namespace cw
