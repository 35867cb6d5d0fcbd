#include "game/menus/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cw::menus {

Canvas* MenuCanvas(std::string_view name) {
  Canvas* canvas = Canvas::Create(name);
  RectTransform* backdrop = RectTransform::Create("Backdrop", canvas->rectTransform());
  backdrop->Stretch();
  Image* image = backdrop->gameObject()->AddComponent<Image>();
  image->color = colours::kBackdrop;
  image->raycastTarget = false;
  return canvas;
}

RectTransform* Root(Canvas* canvas) { return canvas->rectTransform(); }

RectTransform* Area(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* AnchoredArea(std::string_view name, RectTransform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->Set(anchor, anchor, Vector2(0.5f, 0.5f), position, size);
  return rect;
}

RectTransform* Panel(std::string_view name, RectTransform* parent, bool active, const Color* shade) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->Stretch();
  if (shade) rect->gameObject()->AddComponent<Image>()->color = *shade;
  rect->gameObject()->SetActive(active);
  return rect;
}

Image* Box(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size, const Color& colour) {
  Image* image = Area(name, parent, position, size)->gameObject()->AddComponent<Image>();
  image->color = colour;
  return image;
}

Text* Label(std::string_view name, RectTransform* parent, std::string_view text, int fontSize, Vector2 position,
            Vector2 size, TextAnchor alignment, FontStyle style) {
  Text* label = Area(name, parent, position, size)->gameObject()->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->fontStyle = style;
  label->color = colours::kText;
  return label;
}

Button* MakeButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position,
                   Vector2 size, const Color& face, int fontSize) {
  Image* image = Box(name, parent, position, size, face);
  Button* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  if (!label.empty()) {
    RectTransform* rect = image->rectTransform();
    Label("Label", rect, label, fontSize, {0.0f, 0.0f}, size, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->rectTransform()
        ->Stretch(8.0f);
  }
  return button;
}

Button* ChoiceButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position) {
  Button* button = MakeButton(name, parent, label, position, {360.0f, 120.0f}, Color::white, 40);
  const Color face = colours::kButton;
  button->colors.normalColor = face;
  button->colors.highlightedColor = Color(face.r * 1.1f, face.g * 1.1f, face.b * 1.1f, 1.0f);
  button->colors.pressedColor = Color(face.r * 0.8f, face.g * 0.8f, face.b * 0.8f, 1.0f);
  button->colors.disabledColor = colours::kAccent;
  return button;
}

GameObject* LoadingCover(std::string_view name, RectTransform* parent) {
  RectTransform* cover = Panel(name, parent, true, &colours::kCover);
  Label("LoadingText", cover, "LOADING...", 72, {0.0f, 0.0f}, {900.0f, 140.0f}, TextAnchor::MiddleCenter,
        FontStyle::Bold);
  cover->gameObject()->SetActive(false);
  return cover->gameObject();
}

}  // namespace cw::menus
