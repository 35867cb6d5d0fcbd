#include "engine/ui/Dropdown.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw {

int Dropdown::value() const {
  return options.empty() ? value_ : Mathf::Clamp(value_, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
  if (options.empty()) return;
  const int clamped = Mathf::Clamp(value, 0, static_cast<int>(options.size()) - 1);
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options.push_back({text, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const DropdownOption* shown = options.empty() ? nullptr : &options[static_cast<size_t>(value())];
  if (Text* caption = captionText.get()) caption->text = shown ? shown->text : std::string();
  if (Image* image = captionImage.get()) {
    image->sprite = shown ? shown->image : std::string();
    image->SetEnabled(shown && !shown->image.empty());
  }
}

void Dropdown::Show() {
  if (isActiveAndEnabled() && IsInteractable()) expanded_ = true;
}
void Dropdown::Hide() { expanded_ = false; }

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  expanded_ = false;
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (expanded_) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v("options", options);
  v("value", value_);
  v("captionText", captionText);
  v("captionImage", captionImage);
  v("onValueChanged", onValueChanged);
}

CW_REGISTER_COMPONENT(Dropdown);

}  // namespace cw
