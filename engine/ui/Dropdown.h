#pragma once
// Dropdown: one choice of a list of options. The chosen option's text shows in the caption;
// onValueChanged fires once per change of `value`. A click opens the list: a screen-wide
// blocker on top of the dropdown's canvas holding one item per option, itemHeight reference
// units each, hanging below the dropdown and as wide. A tap on an item chooses it, a tap
// anywhere else closes the list.

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace cw {

class Text;
class Image;

struct DropdownOption {
  std::string text;
  std::string image;  // sprite name, may be empty

  void VisitFields(FieldVisitor& v) {
    CW_FIELD(v, text);
    CW_FIELD(v, image);
  }
};

class Dropdown final : public Selectable, public IPointerClickHandler {
  CW_COMPONENT(Dropdown)

 public:
  std::vector<DropdownOption> options;
  Ptr<Text> captionText;
  Ptr<Image> captionImage;
  UiEvent<int> onValueChanged;
  float itemHeight = 60.0f;

  int value() const;
  // Clamped to the options; nothing changes while there are none.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  bool isExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // The open list's blocker (its items are "Item 0", "Item 1", ... below "Dropdown List").
  GameObject* list() const { return list_.get(); }
  // An item of the open list was tapped.
  void Choose(int index);

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Set(int value, bool notify);

  int value_ = 0;
  Ptr<GameObject> list_;
};

}  // namespace cw
