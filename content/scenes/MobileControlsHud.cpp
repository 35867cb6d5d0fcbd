#include "content/scenes/MobileControlsHud.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/controls/mobile/DVS_MobileButtons.h"
#include "game/controls/mobile/DVS_UI_Controller.h"
#include "game/controls/mobile/DVS_UI_Drag.h"
#include "game/controls/mobile/DVS_UI_Joystick.h"
#include "game/controls/mobile/DVS_UI_SteeringWheelController.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {
namespace {

namespace kit = menus;
namespace colours = menus::colours;

// Reference units (1920 x 1080). Each widget is placed from the corner it keeps to: x from
// the left edge for the steering side, from the right edge (negative) for the pedal side.
constexpr Vector2 kLeftCorner{0.0f, 0.0f};
constexpr Vector2 kRightCorner{1.0f, 0.0f};

struct Place {
  Vector2 corner;
  Vector2 centre;  // from the corner
  Vector2 size;
};

// The pedal side.
constexpr Place kGas{kRightCorner, {-130.0f, 200.0f}, {180.0f, 300.0f}};
constexpr Place kGradualGas{kRightCorner, {-130.0f, 230.0f}, {150.0f, 360.0f}};
constexpr Place kBrake{kRightCorner, {-340.0f, 150.0f}, {180.0f, 220.0f}};
constexpr Place kHandbrake{kRightCorner, {-340.0f, 360.0f}, {180.0f, 130.0f}};
constexpr Place kNOS{kRightCorner, {-130.0f, 460.0f}, {180.0f, 130.0f}};
// The steering side: the buttons, or the wheel, or the stick, in the same corner.
constexpr Place kLeft{kLeftCorner, {120.0f, 150.0f}, {190.0f, 220.0f}};
constexpr Place kRight{kLeftCorner, {340.0f, 150.0f}, {190.0f, 220.0f}};
constexpr Place kWheel{kLeftCorner, {250.0f, 260.0f}, {400.0f, 400.0f}};
constexpr Place kWheelNOS{kRightCorner, {-130.0f, 460.0f}, {180.0f, 130.0f}};  // where NOS sits
constexpr Place kJoystick{kLeftCorner, {230.0f, 230.0f}, {340.0f, 340.0f}};
constexpr float kJoystickKnob = 150.0f;

// Pedals show half see-through, so the road stays visible under the thumbs.
constexpr float kPedalAlpha = 0.82f;

RectTransform* Anchored(std::string_view name, RectTransform* parent, const Place& place) {
  return kit::AnchoredArea(name, parent, place.corner, place.centre, place.size);
}

// A kit button that is held rather than clicked: its controller reads the fingers on it.
DVS_UI_Controller* Pedal(std::string_view name, RectTransform* parent, std::string_view label, const Place& place,
                         const Color& face) {
  Button* button = kit::MakeButton(name, parent, label, {0.0f, 0.0f}, place.size, face, menus::type::kButton);
  RectTransform* rect = button->rectTransform();
  rect->SetAnchors(place.corner, place.corner);
  rect->SetAnchoredPosition(place.centre);
  button->gameObject()->AddComponent<CanvasGroup>()->alpha = kPedalAlpha;
  return button->gameObject()->AddComponent<DVS_UI_Controller>();
}

// A round sprite: the kit's pill drawn whole into a square is a disc.
Image* Disc(std::string_view name, RectTransform* parent, Vector2 position, float diameter, const Color& colour) {
  Image* image = kit::Box(name, parent, position, {diameter, diameter}, colour);
  image->sprite = menus::sprites::kPill;
  return image;
}

// The gas slider: a track pushed up by the thumb, its fill rising with the throttle.
DVS_UI_Controller* GasSlider(RectTransform* parent) {
  RectTransform* track = Anchored("GradualGasButton", parent, kGradualGas);
  Image* back = track->gameObject()->AddComponent<Image>();
  back->sprite = menus::sprites::kTrack;
  back->type = ImageType::Sliced;
  back->color = colours::kBarBack;
  Slider* slider = track->gameObject()->AddComponent<Slider>();
  slider->direction = SliderDirection::BottomToTop;
  RectTransform* fill = RectTransform::Create("Fill", track);
  fill->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {-24.0f, 0.0f});
  Image* fillImage = fill->gameObject()->AddComponent<Image>();
  fillImage->color = colours::kGo;
  fillImage->raycastTarget = false;
  slider->fillRect = fill;
  RectTransform* handle = RectTransform::Create("Handle", track);
  handle->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 70.0f});
  Image* knob = handle->gameObject()->AddComponent<Image>();
  knob->sprite = menus::sprites::kButton;
  knob->type = ImageType::Sliced;
  knob->color = colours::kGo;
  knob->raycastTarget = false;
  slider->handleRect = handle;
  slider->targetGraphic = knob;
  return track->gameObject()->AddComponent<DVS_UI_Controller>();
}

// The steering wheel: a rim, three spokes and a top mark that shows how far it is turned.
DVS_UI_SteeringWheelController* Wheel(RectTransform* parent) {
  RectTransform* rect = Anchored("SteeringWheel", parent, kWheel);
  const float d = kWheel.size.x;
  Image* rim = rect->gameObject()->AddComponent<Image>();
  rim->sprite = menus::sprites::kPill;
  rim->color = Color(0.10f, 0.12f, 0.16f, 0.85f);
  rect->gameObject()->AddComponent<CanvasGroup>();
  const Color spoke(0.30f, 0.34f, 0.42f, 0.95f);
  Disc("Inner", rect, {0.0f, 0.0f}, d - 70.0f, Color(0.0f, 0.0f, 0.0f, 0.25f))->raycastTarget = false;
  kit::Box("SpokeAcross", rect, {0.0f, 0.0f}, {d - 60.0f, 38.0f}, spoke)->raycastTarget = false;
  kit::Box("SpokeDown", rect, {0.0f, -d * 0.25f + 15.0f}, {38.0f, d * 0.5f - 30.0f}, spoke)->raycastTarget = false;
  Disc("Hub", rect, {0.0f, 0.0f}, 120.0f, Color(0.20f, 0.23f, 0.30f, 1.0f))->raycastTarget = false;
  kit::Box("TopMark", rect, {0.0f, d * 0.5f - 18.0f}, {28.0f, 36.0f}, colours::kAccent)->raycastTarget = false;
  return rect->gameObject()->AddComponent<DVS_UI_SteeringWheelController>();
}

DVS_UI_Joystick* Joystick(RectTransform* parent) {
  RectTransform* area = Anchored("Joystick", parent, kJoystick);
  Image* back = area->gameObject()->AddComponent<Image>();
  back->sprite = menus::sprites::kPill;
  back->color = Color(0.10f, 0.12f, 0.16f, 0.6f);
  Image* knob = Disc("JoystickKnob", area, {0.0f, 0.0f}, kJoystickKnob, colours::kButton);
  knob->raycastTarget = false;
  auto* stick = area->gameObject()->AddComponent<DVS_UI_Joystick>();
  stick->backgroundSprite = area;
  stick->handleSprite = knob->rectTransform();
  return stick;
}

}  // namespace

void BuildMobileControls(RectTransform* hudRoot) {
  menus::RegisterKitArt();
  RectTransform* root = kit::Area("MobileControls", hudRoot, {0.0f, 0.0f}, {0.0f, 0.0f});
  root->Stretch();

  // Behind every control: a drag anywhere else orbits the camera.
  RectTransform* drag = kit::Area("CameraDragArea", root, {0.0f, 0.0f}, {0.0f, 0.0f});
  drag->Stretch();
  drag->gameObject()->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
  drag->gameObject()->AddComponent<DVS_UI_Drag>();

  auto* buttons = root->gameObject()->AddComponent<DVS_MobileButtons>();
  buttons->leftButton = Pedal("LeftButton", root, "\u00ab", kLeft, colours::kButton);
  buttons->rightButton = Pedal("RightButton", root, "\u00bb", kRight, colours::kButton);
  buttons->steeringWheel = Wheel(root);
  buttons->joystick = Joystick(root);
  buttons->brakeButton = Pedal("BrakeButton", root, "BRAKE", kBrake, colours::kDanger);
  buttons->gasButton = Pedal("GasButton", root, "GAS", kGas, colours::kGo);
  buttons->gradualGasButton = GasSlider(root);
  buttons->handbrakeButton = Pedal("HandbrakeButton", root, "HAND", kHandbrake, colours::kQuiet);
  buttons->NOSButton = Pedal("NOSButton", root, "NOS", kNOS, colours::kAccent);
  buttons->NOSButtonSteeringWheel = Pedal("NOSButtonSteeringWheel", root, "NOS", kWheelNOS, colours::kAccent);
}

void AddMobileControlsCanvas() {
  // Below any other canvas of the scene, so a HUD drawn later keeps its taps.
  Canvas* canvas = Canvas::Create("MobileControlsCanvas", -10);
  BuildMobileControls(canvas->rectTransform());
}

}  // namespace cw::content
