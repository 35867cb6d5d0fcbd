#pragma once
// The building blocks of the menu screens: one canvas per menu at the 1920 x 1080 reference,
// panels, labels and buttons in the game's colours. Positions are reference units from the
// centre of the parent unless an anchor says otherwise; the canvas matches the screen's
// height, so a wider phone shows a little more at the sides and nothing moves off screen.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace cw {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace cw

namespace cw::menus {

namespace colours {
inline constexpr Color kBackdrop{0.09f, 0.13f, 0.20f, 1.0f};
inline constexpr Color kPanel{0.14f, 0.19f, 0.28f, 0.94f};
inline constexpr Color kCover{0.05f, 0.07f, 0.11f, 1.0f};
inline constexpr Color kAccent{0.98f, 0.73f, 0.16f, 1.0f};   // play, the chosen mode
inline constexpr Color kButton{0.22f, 0.45f, 0.78f, 1.0f};
inline constexpr Color kQuiet{0.30f, 0.34f, 0.42f, 1.0f};    // back, small links
inline constexpr Color kDanger{0.80f, 0.25f, 0.22f, 1.0f};
inline constexpr Color kLock{0.04f, 0.05f, 0.08f, 0.82f};
inline constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBarBack{0.20f, 0.23f, 0.30f, 1.0f};
}  // namespace colours

// The menu's root canvas with a full-screen backdrop image named "Backdrop".
Canvas* MenuCanvas(std::string_view name);

// The canvas's own rectangle, the parent of a menu's panels.
RectTransform* Root(Canvas* canvas);

// A widget without drawing, of `size` at `position`.
RectTransform* Area(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size);
// The same, placed from a point of the parent (0..1 on each axis: (0, 1) is its top left)
// rather than from its centre, so it keeps to that edge on any screen shape.
RectTransform* AnchoredArea(std::string_view name, RectTransform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size);

// A panel that fills its parent, optionally shaded (a shaded panel takes every tap that
// reaches it, so nothing behind it can be pressed).
RectTransform* Panel(std::string_view name, RectTransform* parent, bool active = true,
                     const Color* shade = nullptr);

Image* Box(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size, const Color& colour);

Text* Label(std::string_view name, RectTransform* parent, std::string_view text, int fontSize, Vector2 position,
            Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Normal);

// A button with a coloured face and a centred label object named "Label" under it.
// Bind what it does with button->onClick.AddCall(...).
Button* MakeButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position,
                   Vector2 size, const Color& face = colours::kButton, int fontSize = 44);

// One choice of a group (controls, graphics): the chosen one cannot be pressed and shows in
// the accent colour, the others in the button colour. The face is white and the state's
// tint gives the colour, so the chosen face is the accent itself, not the accent over blue.
Button* ChoiceButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position);

// A full-screen loading cover: shaded, with a "LOADING" line; starts hidden.
GameObject* LoadingCover(std::string_view name, RectTransform* parent);

}  // namespace cw::menus
