#pragma once
// The menu kit: every menu screen is built from these, and only these choose colours, sizes
// and art. One canvas per menu at the 1920 x 1080 reference, fitted whole on any screen
// shape (a wider phone shows more at the sides, a squarer one more above and below);
// positions are reference units from the centre of the parent unless an anchor says
// otherwise. Panels, buttons and icons are sprites drawn from the kit's vector art
// (KitArt.h); buttons sink when held, click with the tap sound and mark a chosen option.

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

// Where the buttons' tap clip is kept in the resources (the game's content makes it).
inline constexpr std::string_view kTapSoundPath = "Sounds/Tap";

// The palette.
namespace colours {
inline constexpr Color kBackdrop{0.09f, 0.13f, 0.20f, 1.0f};  // behind everything when no picture draws
inline constexpr Color kPanel{0.13f, 0.17f, 0.27f, 0.96f};    // cards and panels
inline constexpr Color kPanelDeep{0.08f, 0.11f, 0.18f, 0.96f};
inline constexpr Color kDim{0.02f, 0.03f, 0.06f, 0.72f};      // behind a panel that takes the screen
inline constexpr Color kCover{0.05f, 0.07f, 0.11f, 1.0f};
inline constexpr Color kAccent{1.0f, 0.74f, 0.18f, 1.0f};     // the main action, the chosen option
inline constexpr Color kGo{0.30f, 0.78f, 0.34f, 1.0f};        // play, drive, passed
inline constexpr Color kButton{0.26f, 0.52f, 0.92f, 1.0f};
inline constexpr Color kQuiet{0.38f, 0.44f, 0.56f, 1.0f};     // back, small links
inline constexpr Color kDanger{0.90f, 0.30f, 0.27f, 1.0f};
inline constexpr Color kLock{0.06f, 0.08f, 0.12f, 0.94f};
inline constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kTextDim{0.78f, 0.83f, 0.92f, 1.0f};
inline constexpr Color kTextDark{0.16f, 0.11f, 0.02f, 1.0f};  // on the accent
inline constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr Color kBarBack{0.20f, 0.23f, 0.30f, 1.0f};
inline constexpr Color kBarFill{0.36f, 0.86f, 0.40f, 1.0f};
}  // namespace colours

// The type scale, in reference units.
namespace type {
inline constexpr int kDisplay = 150;  // the game's name
inline constexpr int kTitle = 88;     // a screen's title
inline constexpr int kHeading = 56;
inline constexpr int kBig = 72;       // the main action
inline constexpr int kButton = 46;
inline constexpr int kBody = 36;
inline constexpr int kSmall = 30;
}  // namespace type

// Titles and buttons keep clear of the top right: the small banner (320 x 50 dp, 720 x 112
// reference units) sits there over every menu that shows it.

// The menu's root canvas: a full-screen "Backdrop", the kit's evening street picture or,
// with `over3d`, a light dimming that lets the scene's 3D view show through, under a
// vignette; and a cover over everything that fades out as the scene opens.
Canvas* MenuCanvas(std::string_view name, bool over3d = false);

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

// A rounded card with a shadow, of `size` at `position`; takes no taps.
Image* Card(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size,
            const Color& colour = colours::kPanel);

// A plain rectangle.
Image* Box(std::string_view name, RectTransform* parent, Vector2 position, Vector2 size, const Color& colour);

// An icon of the kit (icons:: in KitArt.h) in its own colours; takes no taps.
Image* Icon(std::string_view name, RectTransform* parent, std::string_view icon, Vector2 position, float size);

// A label; its font shrinks from `fontSize`, if need be, until its line fits `size`'s width.
Text* Label(std::string_view name, RectTransform* parent, std::string_view text, int fontSize, Vector2 position,
            Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Normal);

// A bold label over a soft drop shadow (titles, the game's name).
Text* Title(std::string_view name, RectTransform* parent, std::string_view text, int fontSize, Vector2 position,
            Vector2 size, const Color& colour = colours::kText);

// A raised button with a centred label object named "Label" under it and, with `icon`, the
// icon before the label. It sinks while held, clicks with the tap sound and shows its
// disabled state dimmed. Bind what it does with button->onClick.AddCall(...).
Button* MakeButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position,
                   Vector2 size, const Color& face = colours::kButton, int fontSize = type::kButton,
                   std::string_view icon = {});

// One choice of a group (controls, graphics): the chosen one cannot be pressed, shows in
// the accent colour and wears the chosen mark, a white ring and a check badge; the others
// show in the button colour. The face is white and the state's tint gives the colour, so the
// chosen face is the accent itself, not the accent over blue.
Button* ChoiceButton(std::string_view name, RectTransform* parent, std::string_view label, Vector2 position);

// The coin balance: a pill at the top left of `parent` with the coin icon and the stored
// balance, kept up to date; returns its label.
Text* CoinBalance(RectTransform* parent);
// The same pill without the counter, for a screen that fills the label itself.
Text* CoinPill(std::string_view name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size);

// A full-screen loading cover: the backdrop, shaded, with a "LOADING" line; starts hidden
// and fades in each time it is shown.
GameObject* LoadingCover(std::string_view name, RectTransform* parent);

}  // namespace cw::menus
