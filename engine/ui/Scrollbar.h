#pragma once
// Scrollbar: a handle of relative size `size` moved along a track; value 0..1, optionally in
// numberOfSteps steps. The dashboard's gear lever is one.

#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace cw {

class Scrollbar final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  CW_COMPONENT(Scrollbar)

 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  float size = 0.2f;        // the handle's share of the track, 0..1
  int numberOfSteps = 0;    // 0 or 1: continuous
  Ptr<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const;
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float Stepped(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);

  float value_ = 0.0f;
};

}  // namespace cw
