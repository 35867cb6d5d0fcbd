#pragma once
// Dropdown: one choice of a list of options. The chosen option's text shows in the caption;
// onValueChanged fires once per change of `value`. A click opens or closes the list; the
// list's item widgets come with the renderer, so a choice is made through SetValue.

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
    v("text", text);
    v("image", image);
  }
};

class Dropdown final : public Selectable, public IPointerClickHandler {
  CW_COMPONENT(Dropdown)

 public:
  std::vector<DropdownOption> options;
  Ptr<Text> captionText;
  Ptr<Image> captionImage;
  UiEvent<int> onValueChanged;

  int value() const;
  // Clamped to the options; nothing changes while there are none.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide();

  void Start() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Set(int value, bool notify);

  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace cw
