#pragma once
// Selectable: the base of the widgets a player works (buttons, toggles, sliders, scrollbars,
// dropdowns). It is interactable when its own flag and every canvas group above allow it,
// and tints its target graphic by state: normal, highlighted (pointer over), pressed,
// disabled. The renderer multiplies the target graphic's colour by tintColor().

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

namespace cw {

class Graphic;
class RectTransform;

enum class SelectableTransition { None, ColorTint };
inline constexpr std::string_view kSelectableTransitionNames[] = {"None", "ColorTint"};
constexpr std::span<const std::string_view> EnumNames(SelectableTransition) { return kSelectableTransitionNames; }

struct ColorBlock {
  Color normalColor = Color::white;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;

  void VisitFields(FieldVisitor& v) {
    CW_FIELD(v, normalColor);
    CW_FIELD(v, highlightedColor);
    CW_FIELD(v, pressedColor);
    CW_FIELD(v, disabledColor);
    CW_FIELD(v, colorMultiplier);
  }
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
inline constexpr std::string_view kSelectionStateNames[] = {"Normal", "Highlighted", "Pressed", "Disabled"};
constexpr std::span<const std::string_view> EnumNames(SelectionState) { return kSelectionStateNames; }

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  CW_COMPONENT(Selectable)

 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  Ptr<Graphic> targetGraphic;  // the graphic on the same object when left empty

  // The own flag and the canvas groups above together.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  Color tintColor() const;
  RectTransform* rectTransform() const;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);

 private:
  int pointersDown_ = 0;
  int pointersInside_ = 0;
  mutable Ptr<RectTransform> rect_;
};

}  // namespace cw
