/*
 * Holds the chosen index and builds the open list from scratch each time it is shown. Show() hangs
 * a blocker under the root canvas with one item per option; items report back through Choose(),
 * which sets the value and then closes the list. Changes of value pass through Set(), which
 * clamps, refreshes the caption and only then notifies. The list lives outside the dropdown's own
 * subtree, so disabling or destroying the dropdown has to close it explicitly.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cw {

// Clamped on reading because options is public and can shrink under a stored index. With no
// options the raw index comes back.
int Dropdown::value() const {
  return options.empty() ? value_ : Mathf::Clamp(value_, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
  if (options.empty()) return;
  const int clamped = Mathf::Clamp(value, 0, static_cast<int>(options.size()) - 1);
  // Compares with the clamped reading. With 3 options and a stored 7, value() is already 2, so
  // setting 2 corrects the stored index without firing an event.
  if (clamped == this->value()) {
    value_ = clamped;
    return;
  }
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
    // With no sprite to show the image is disabled, not left drawing an empty one.
    image->SetEnabled(shown && !shown->image.empty());
  }
}

void Dropdown::Show() {
  if (list_ || !isActiveAndEnabled() || !IsInteractable() || options.empty()) return;
  RectTransform* self = rectTransform();
  Canvas* canvas = nullptr;
  // Finds the nearest canvas first, then its root, so the blocker covers the whole tree even when
  // the dropdown sits in a nested canvas.
  for (Transform* t = transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
  if (!self || !canvas) return;
  canvas = canvas->rootCanvas();
  RectTransform* canvasRect = canvas->rectTransform();
  if (!canvasRect) return;

  // The blocker is the canvas's last child, so the list draws and takes taps over the rest.
  RectTransform* blocker = RectTransform::Create("Dropdown Blocker", canvasRect);
  blocker->Stretch();
  blocker->gameObject()->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
  auto* closer = blocker->gameObject()->AddComponent<DropdownItem>();
  closer->dropdown = this;
  // No option has this index. Choose(-1) would clamp to option 0 and select it, so a tap on the
  // blocker has to end in Hide() instead.
  closer->index = -1;

  // The blocker's space is the canvas's: place the list's top left at the dropdown's lower left.
  Vector3 corners[4];
  self->GetWorldCorners(corners);
  // World corners are pixels and the list is sized in reference units. At a canvas scale of 0.5, a
  // dropdown 200 pixels wide needs a list 400 units wide.
  const Vector3 low = canvas->transform()->InverseTransformPoint(corners[0]);
  const Vector3 high = canvas->transform()->InverseTransformPoint(corners[2]);
  const float height = itemHeight * static_cast<float>(options.size());
  RectTransform* listRect = RectTransform::Create("Dropdown List", blocker);
  // The canvas pivot is its centre, so converted points are offsets from the centre and the
  // anchors sit there too. The top left pivot makes the list grow downwards: 4 options of 60 units
  // reach 240 below the dropdown.
  listRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f}, {low.x, low.y}, {high.x - low.x, height});
  listRect->gameObject()->AddComponent<Image>();

  const int shown = value();
  for (size_t i = 0; i < options.size(); ++i) {
    RectTransform* itemRect = RectTransform::Create("Item " + std::to_string(i), listRect);
    // Stretched across the list's width and stacked from its top: with 60 unit items, item 2
    // starts at -120.
    itemRect->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -itemHeight * static_cast<float>(i)}, {0.0f, itemHeight});
    Image* back = itemRect->gameObject()->AddComponent<Image>();
    back->sprite = options[i].image;
    if (static_cast<int>(i) == shown) back->color = colors.highlightedColor;
    auto* item = itemRect->gameObject()->AddComponent<DropdownItem>();
    item->dropdown = this;
    item->index = static_cast<int>(i);
    RectTransform* labelRect = RectTransform::Create("Item Label", itemRect);
    labelRect->Stretch();
    Text* label = labelRect->gameObject()->AddComponent<Text>();
    // Texts and sprites are copied here, so options changed while the list is open show only after
    // it is reopened.
    label->text = options[i].text;
    if (const Text* caption = captionText.get()) {
      label->font = caption->font;
      label->fontSize = caption->fontSize;
      label->color = caption->color;
    }
    label->alignment = TextAnchor::MiddleLeft;
  }
  // Keeping the blocker is enough, as the list and its items are its descendants and go with it.
  list_ = blocker->gameObject();
}

void Dropdown::Hide() {
  GameObject* open = list_.get();
  // Cleared first, so isExpanded() is false at once and a repeated Hide() finds nothing to do.
  list_ = nullptr;
  if (!open) return;
  open->SetActive(false);  // out of reach at once; gone at the end of the frame
  Object::Destroy(open);
}

void Dropdown::Choose(int index) {
  // Listeners run while the list is still open, because the value is set before Hide().
  SetValue(index);
  Hide();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

// Needed because the blocker is a child of the canvas and would outlive the dropdown.
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerClick(PointerEventData&) {
  if (list_) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  CW_FIELD(v, options);
  // Visited directly, so a loaded index skips the clamping and the event in Set(); value() clamps
  // it on reading and Start() brings the caption into line.
  v("value", value_);
  CW_FIELD(v, captionText);
  CW_FIELD(v, captionImage);
  CW_FIELD(v, itemHeight);
  CW_FIELD(v, onValueChanged);
}

CW_REGISTER_COMPONENT(Dropdown);

}  // namespace cw
