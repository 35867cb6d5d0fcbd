/*
 * Builds menu screens out of engine UI objects, from the root canvas down to single labels. The
 * larger widgets are put together from the smaller ones: a button is a sprite image with labels
 * and an icon as children, a choice is a button with new colours and a mark, and a cover is a
 * panel with a picture, an icon and a title. Children made later draw over earlier ones, so the
 * order of the calls is also the drawing order. Movement and sound come from the KitFeel
 * components attached here, which work from the pointers and values set on them.
 */
#include "game/menus/MenuWidgets.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/KitArt.h"
#include "game/menus/KitFeel.h"

namespace cw::menus {
namespace {

// Above the menu's own canvases, below the ad screen.
constexpr int kFadeSortingOrder = 1000;
// A bold capital's advance is at most this much of the font size in DejaVu Sans Bold: the
// kit shrinks a label's font until its line fits at that width.
constexpr float kBoldAdvance = 0.74f;
constexpr float kNormalAdvance = 0.62f;

// Estimates the line's width as characters times advance times font size and solves for the size.
// Twelve bold characters in 307.2 units need 12 * 0.74 = 8.88 per unit of size, so a wanted 40
// becomes 34. The result never goes below 12, even if the line is then too wide. The count is in
// bytes, so a character of several bytes counts more than once and shrinks the text further.
int FittedFontSize(std::string_view text, int fontSize, float width, FontStyle style) {
  const float advance = style == FontStyle::Bold ? kBoldAdvance : kNormalAdvance;
  const float needed = static_cast<float>(text.size()) * advance;
  if (needed <= 0.0f || width <= 0.0f) return fontSize;  // a label stretched later keeps its size
  return std::max(12, std::min(fontSize, static_cast<int>(width / needed)));
}

// Common base of the kit's drawn widgets. Sliced stretches only the middle of the sprite, so
// rounded corners keep their shape at any size; icons are drawn whole instead.
Image* SpriteImage(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size,
                   std::string_view sprite, const Color& colour, bool sliced) {
  Image* image = Area(name, parent, position, size)->gameObject()->AddComponent<Image>();
  image->sprite = sprite;
  image->type = sliced ? ImageType::Sliced : ImageType::Simple;
  image->color = colour;
  return image;
}

// The button's behaviour: the press, the tap and (for a choice) the chosen mark.
ButtonFeel* AddFeel(Button* button) {
  auto* feel = button->gameObject()->AddComponent<ButtonFeel>();
  // Without the clip in the resources tapClip stays empty, and ButtonFeel then plays nothing.
  if (Resources::Has(kTapSoundPath)) feel->tapClip = Resources::Load<AudioClip>(kTapSoundPath);
  return feel;
}

}  // namespace

Canvas* MenuCanvas(std::string_view name, bool over3d) {
  RegisterKitArt();
  Canvas* canvas = Canvas::Create(name);
  if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) {
    scaler->screenMatchMode = ScreenMatchMode::Expand;
  }

  RectTransform* backdrop = RectTransform::Create("Backdrop", canvas->rectTransform());
  backdrop->Stretch();
  Image* image = backdrop->gameObject()->AddComponent<Image>();
  // The backdrop and the vignette only draw; neither may catch a tap.
  image->raycastTarget = false;
  if (over3d) {
    // The 3D view shows through, dimmed a little so the panels read over it.
    image->color = Color(0.03f, 0.04f, 0.08f, 0.12f);
  } else {
    image->sprite = sprites::kBackdrop;
    image->color = Color::white;
  }
  RectTransform* vignette = RectTransform::Create("Vignette", backdrop);
  vignette->Stretch();
  Image* shade = vignette->gameObject()->AddComponent<Image>();
  shade->sprite = sprites::kVignette;
  shade->raycastTarget = false;

  // The scene opens out of the dark: a cover over everything, fading out and then hiding.
  Canvas* fadeCanvas = Canvas::Create(std::string(name) + "Fade", kFadeSortingOrder);
  // The fade has a canvas of its own with a high sorting order, so it covers panels that are added
  // to the returned canvas later.
  RectTransform* fade = RectTransform::Create("SceneFade", fadeCanvas->rectTransform());
  fade->Stretch();
  Image* dark = fade->gameObject()->AddComponent<Image>();
  dark->color = colours::kCover;
  dark->raycastTarget = false;
  auto* group = fade->gameObject()->AddComponent<CanvasGroup>();
  // The menu can be pressed while the dark is still fading.
  group->blocksRaycasts = false;
  group->interactable = true;
  auto* fader = fade->gameObject()->AddComponent<KitFade>();
  fader->group = group;
  fader->fromAlpha = 1.0f;
  fader->toAlpha = 0.0f;
  fader->seconds = 0.35f;
  fader->hideWhenDone = true;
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
  // Both anchors are the same point and the pivot is the middle, so position gives the centre's
  // distance from the anchor. With anchor (0, 1), position (210, -72) and size 340 x 96, the left
  // edge is 40 and the top edge 24 units in from the parent's corner.
  rect->Set(anchor, anchor, Vector2(0.5f, 0.5f), position, size);
  return rect;
}

// The colour is read during the call, so shade need not outlive it.
RectTransform* Panel(std::string_view name, RectTransform* parent, bool active, const Color* shade) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->Stretch();
  if (shade) rect->gameObject()->AddComponent<Image>()->color = *shade;
  rect->gameObject()->SetActive(active);
  return rect;
}

Image* Card(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size, const Color& colour) {
  Image* card = SpriteImage(name, parent, position, size, sprites::kPanel, colour, true);
  card->raycastTarget = false;
  return card;
}

// Has no sprite, and unlike Card it leaves raycastTarget at its default.
Image* Box(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size, const Color& colour) {
  Image* image = Area(name, parent, position, size)->gameObject()->AddComponent<Image>();
  image->color = colour;
  return image;
}

Image* Icon(std::string_view name, RectTransform* parent, std::string_view icon, Vector2 position, float size) {
  Image* image = SpriteImage(name, parent, position, {size, size}, icon, Color::white, false);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

Text* Label(std::string_view name, RectTransform* parent, std::string_view text, int fontSize, Vector2 position,
            Vector2 size, TextAnchor alignment, FontStyle style) {
  Text* label = Area(name, parent, position, size)->gameObject()->AddComponent<Text>();
  label->text = text;
  // Fitted once, to this text and width; text assigned later keeps this size.
  label->fontSize = FittedFontSize(text, fontSize, size.x, style);
  label->alignment = alignment;
  label->fontStyle = style;
  label->color = colours::kText;
  return label;
}

Text* Title(std::string_view name, RectTransform* parent, std::string_view text, int fontSize, Vector2 position,
            Vector2 size, const Color& colour) {
  // A twentieth of the font size but at least 3: size 150 drops the shadow by 7.5, size 40 by 3.
  const float drop = std::max(3.0f, fontSize * 0.05f);
  Label(std::string(name) + "Shadow", parent, text, fontSize, position + Vector2(drop * 0.6f, -drop), size,
        TextAnchor::MiddleCenter, FontStyle::Bold)
      ->color = colours::kShadow;
  // Made after the shadow so that it draws on top. Text, width and style are the same, so both get
  // the same fitted size.
  Text* title = Label(name, parent, text, fontSize, position, size, TextAnchor::MiddleCenter, FontStyle::Bold);
  title->color = colour;
  return title;
}

// Lays out padding, icon, half a padding, label, padding from left to right. For 360 x 120 with an
// icon, pad is 26.4 and the icon 60 wide, centred at x = -123.6; left is then 99.6, and the label
// gets 234 units centred at 36.6. Without an icon left equals pad and the label is centred.
// Callers find the texts by the names "Label" and "LabelShadow", as ChoiceButton does.
Button* MakeButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position,
                   Vector2 size, const Color& face, int fontSize, std::string_view icon) {
  Image* image = SpriteImage(name, parent, position, size, sprites::kButton, face, true);
  if (face.a <= 0.0f) image->sprite.clear();  // a clear button (a whole-screen tap) draws nothing
  Button* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  AddFeel(button);
  RectTransform* rect = image->rectTransform();
  // The face sits a little above the rectangle's middle (the lip and shadow take the bottom).
  const float lift = std::min(size.y * 0.04f, 6.0f);
  const float pad = std::min(size.y * 0.22f, 28.0f);
  float left = pad;
  if (!icon.empty()) {
    const float iconSize = std::min(size.y * 0.5f, 72.0f);
    Icon("Icon", rect, icon, {-size.x * 0.5f + pad + iconSize * 0.5f, lift}, iconSize);
    left = pad + iconSize + pad * 0.5f;
  }
  if (!label.empty()) {
    // Weighted brightness of the face decides the text colour: kAccent gives about 0.76 and gets
    // dark text, kButton about 0.49 and gets white.
    const bool dark = face.r * 0.3f + face.g * 0.59f + face.b * 0.11f > 0.68f;
    const float width = size.x - left - pad;
    const Vector2 centre{(left - pad) * 0.5f, lift};
    const Vector2 area{width, size.y - pad};
    Text* shadow = Label("LabelShadow", rect, label, fontSize, centre + Vector2(2.0f, -3.0f), area,
                         TextAnchor::MiddleCenter, FontStyle::Bold);
    shadow->color = dark ? Color(1.0f, 1.0f, 1.0f, 0.3f) : colours::kShadow;
    Text* text = Label("Label", rect, label, fontSize, centre, area, TextAnchor::MiddleCenter, FontStyle::Bold);
    text->color = dark ? colours::kTextDark : colours::kText;
  }
  return button;
}

// The caller marks the chosen option by setting interactable to false; the disabled tint and
// ButtonFeel's mark both follow from that.
Button* ChoiceButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position) {
  constexpr Vector2 kSize{360.0f, 120.0f};
  // The state colours multiply the face, so it has to be white. MakeButton takes white for a
  // bright face and picks dark text with a light shadow, which is why both are recoloured below.
  Button* button = MakeButton(name, parent, label, position, kSize, Color::white, type::kButton - 6);
  const Color face = colours::kButton;
  button->colors.normalColor = face;
  button->colors.highlightedColor = Color(face.r * 1.1f, face.g * 1.1f, face.b * 1.1f, 1.0f);
  button->colors.pressedColor = Color(face.r * 0.8f, face.g * 0.8f, face.b * 0.8f, 1.0f);
  button->colors.disabledColor = colours::kAccent;
  RectTransform* rect = button->rectTransform();
  // The label is white on blue; on the chosen accent the mark's ring and badge say it.
  if (Transform* shadow = rect->transform()->Find("LabelShadow")) shadow->gameObject()->GetComponent<Text>()->color = colours::kShadow;
  if (Transform* text = rect->transform()->Find("Label")) text->gameObject()->GetComponent<Text>()->color = colours::kText;
  // Added after the labels, so the ring and the badge draw over them.
  RectTransform* mark = Area("ChosenMark", rect, {0.0f, 0.0f}, kSize);
  mark->Stretch();
  Image* ring = SpriteImage("Ring", mark, {0.0f, 0.0f}, kSize, sprites::kOutline, Color::white, true);
  ring->rectTransform()->Stretch(-6.0f);
  ring->raycastTarget = false;
  // Centred 14 units in from the top right corner; at 60 units wide it reaches 16 past both edges.
  Icon("Check", mark, icons::kCheck, {kSize.x * 0.5f - 14.0f, kSize.y * 0.5f - 14.0f}, 60.0f);
  button->GetComponent<ButtonFeel>()->chosenMark = mark->gameObject();
  // Hidden until ButtonFeel finds the button not interactable.
  mark->gameObject()->SetActive(false);
  return button;
}

// The icon is centred in the pill's round left end and the label takes the rest, less 24 at the
// right. At 340 x 96 the icon is 78.72 wide, left is 99.36, and the label is 216.64 wide, centred
// at x = 37.68.
Text* CoinPill(std::string_view name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* pill = AnchoredArea(name, parent, anchor, position, size);
  Image* back = pill->gameObject()->AddComponent<Image>();
  back->sprite = sprites::kPill;
  back->type = ImageType::Sliced;
  back->color = colours::kPanelDeep;
  back->raycastTarget = false;
  const float iconSize = size.y * 0.82f;
  Icon("CoinIcon", pill, icons::kCoin, {-size.x * 0.5f + size.y * 0.5f, 0.0f}, iconSize);
  const float left = size.y * 0.5f + iconSize * 0.5f + 12.0f;
  Text* label = Label("Coins", pill, "0", type::kHeading - 8, {(left - 24.0f) * 0.5f, 0.0f},
                      {size.x - left - 24.0f, size.y}, TextAnchor::MiddleCenter, FontStyle::Bold);
  label->color = colours::kAccent;
  return label;
}

Text* CoinBalance(RectTransform* parent) {
  Text* label = CoinPill("CoinBalance", parent, {0.0f, 1.0f}, {210.0f, -72.0f}, {340.0f, 96.0f});
  // The label's parent is the pill, so the counter sits on the pill and is disabled along with it.
  label->transform()->parent()->gameObject()->AddComponent<CoinCounter>()->label = label;
  return label;
}

GameObject* LoadingCover(std::string_view name, RectTransform* parent) {
  // The opaque shade lies under the picture and, as the picture takes no taps, is what stops them
  // while the cover shows.
  RectTransform* cover = Panel(name, parent, true, &colours::kCover);
  Image* picture = Area("CoverPicture", cover, {0.0f, 0.0f}, {0.0f, 0.0f})->gameObject()->AddComponent<Image>();
  picture->rectTransform()->Stretch();
  picture->sprite = sprites::kBackdrop;
  picture->color = Color(0.45f, 0.45f, 0.5f, 1.0f);
  picture->raycastTarget = false;
  Icon("CoverCoach", cover, icons::kCoach, {0.0f, 90.0f}, 220.0f);
  Title("LoadingText", cover, "LOADING...", type::kBig, {0.0f, -60.0f}, {900.0f, 120.0f});
  auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
  auto* fade = cover->gameObject()->AddComponent<KitFade>();
  // KitFade's defaults run from 0 to 1 without hiding at the end, so the cover stays up until it
  // is switched off.
  fade->group = group;
  fade->seconds = 0.25f;
  // Hidden last, once it is complete; each later SetActive(true) runs KitFade::OnEnable, which
  // starts the fade again from clear.
  cover->gameObject()->SetActive(false);
  return cover->gameObject();
}

}  // namespace cw::menus
