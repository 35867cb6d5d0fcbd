#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging along it. The
// value is clamped (and rounded with wholeNumbers); onValueChanged fires once per change.
// The fill and handle rectangles, when set, follow the value through their anchors.

#include <span>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace cw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline constexpr std::string_view kSliderDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
constexpr std::span<const std::string_view> EnumNames(SliderDirection) { return kSliderDirectionNames; }

// Sliders and scrollbars run up the screen's y axis when vertical, and from the far end back
// when reversed.
constexpr bool IsVertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
constexpr bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

class RectTransform;
// How far along `area`'s axis for `direction` a screen position lies, as a fraction of its
// length from its left or bottom edge (not clamped, not reversed); false when the area has no
// length on that axis.
bool FractionAlong(const RectTransform& area, SliderDirection direction, const Vector2& screenPosition, float& fraction);

class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  CW_COMPONENT(Slider)

 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ptr<RectTransform> fillRect;
  Ptr<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const;
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float Clamped(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);

  float value_ = 0.0f;
};

}  // namespace cw
