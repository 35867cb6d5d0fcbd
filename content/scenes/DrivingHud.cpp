#include "content/scenes/DrivingHud.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controls/DVS_DashboardInputs.h"
#include "game/controls/DVS_InfoLabel.h"
#include "game/controls/DVS_UI_DashboardButton.h"
#include "game/controls/DVS_UI_DashboardDisplay.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {
namespace {

using namespace menus;
using Type = DVS_UI_DashboardButton::ButtonType;

// Above the scenes' own canvases, below the ads' canvas.
constexpr int kHudSortingOrder = 50;

// The layout, in reference units (1920 x 1080). Switches: a row of seven from the top left,
// wide enough for a thumb, ending before the banner, which at 4:3 takes the right half of the
// top edge (960 units); the eighth starts a second row under the first.
constexpr float kSwitchSize = 116.0f;
constexpr float kSwitchStep = 128.0f;
constexpr float kSwitchInset = 76.0f;  // first switch's centre from the left and top edges
// Lamps and small gauges: from the right edge, below the banner's 112 units.
constexpr float kLampSize = 58.0f;
constexpr float kLampStep = 66.0f;
constexpr float kLampRowY = -186.0f;
constexpr float kGaugeRowY = -280.0f;
constexpr float kSmallGaugeSize = 96.0f;
// The cluster: x 700..1220, y 0..250 of the reference screen.
constexpr Vector2 kClusterSize{520.0f, 240.0f};
constexpr float kDialSize = 168.0f;

void NoTaps(Graphic* graphic) { graphic->raycastTarget = false; }

Text* HudLabel(std::string_view name, RectTransform* parent, std::string_view text, int fontSize, Vector2 position,
               Vector2 size, const Color& colour = colours::kText) {
  Text* label = Label(name, parent, text, fontSize, position, size, TextAnchor::MiddleCenter, FontStyle::Bold);
  label->color = colour;
  NoTaps(label);
  return label;
}

// A switch: an icon (or a short word) on a dark face; its dashboard button gives the action.
// A slot (the horn, the pause) shows where a later switch goes and takes no taps yet.
void Switch(std::string_view name, RectTransform* row, int slot, std::string_view icon, std::string_view word,
            Type type, bool live = true) {
  const int column = slot % 7, line = slot / 7;
  const Vector2 at{kSwitchInset + kSwitchStep * static_cast<float>(column),
                   -kSwitchInset - kSwitchStep * static_cast<float>(line)};
  RectTransform* place = AnchoredArea(std::string(name) + "Place", row, {0.0f, 1.0f}, at, {kSwitchSize, kSwitchSize});
  Button* button =
      MakeButton(name, place, word, {0.0f, 0.0f}, {kSwitchSize, kSwitchSize}, colours::kPanelDeep, type::kSmall - 4);
  if (!icon.empty()) {
    Image* image = Icon("Icon", button->rectTransform(), icon, {0.0f, 4.0f}, 64.0f);
    if (name == "RightIndicatorButton") image->transform()->SetLocalScale(Vector3(-1.0f, 1.0f, 1.0f));
  }
  button->interactable = live;
  if (!live) return;
  auto* dash = button->gameObject()->AddComponent<DVS_UI_DashboardButton>();
  dash->_buttonType = type;
}

// A lamp: a pill coloured by the display, its word on top: dark on the lamps that are white
// when off, light on the amber and red ones.
Image* Lamp(std::string_view name, RectTransform* row, int slot, std::string_view word, bool darkWord = true) {
  const Vector2 at{-60.0f - kLampStep * static_cast<float>(8 - slot), kLampRowY};
  RectTransform* place = AnchoredArea(name, row, {1.0f, 1.0f}, at, {kLampSize, kLampSize * 0.7f});
  Image* lamp = place->gameObject()->AddComponent<Image>();
  lamp->sprite = sprites::kPill;
  lamp->color = Color::white;
  NoTaps(lamp);
  HudLabel("Word", place, word, type::kSmall - 10, {0.0f, 0.0f}, {kLampSize - 6.0f, kLampSize * 0.6f},
           darkWord ? colours::kTextDark : colours::kText);
  return lamp;
}

// A round dial with a needle. The needle rests at `restDegrees` (counter-clockwise from
// straight up) inside a holder, so the dashboard's clockwise turn starts at the zero mark.
GameObject* Dial(std::string_view name, RectTransform* parent, Vector2 position, float size, float restDegrees,
                 std::string_view caption) {
  Image* face = Card(name, parent, position, {size, size}, colours::kPanelDeep);
  face->sprite = sprites::kPill;
  RectTransform* holder = Area("NeedleHolder", face->rectTransform(), {0.0f, 0.0f}, {2.0f, 2.0f});
  holder->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, restDegrees));
  RectTransform* needle = RectTransform::Create(std::string(name) + "Needle", holder);
  needle->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {size * 0.05f, size * 0.42f});
  Image* stick = needle->gameObject()->AddComponent<Image>();
  stick->color = colours::kAccent;
  NoTaps(stick);
  if (!caption.empty())
    HudLabel("Caption", face->rectTransform(), caption, type::kSmall - 8, {0.0f, -size * 0.28f},
             {size * 0.7f, size * 0.2f}, colours::kTextDim);
  return needle->gameObject();
}

}  // namespace

Button* LiveHudSlot(Canvas* hud, std::string_view name) {
  if (!hud) return nullptr;
  Transform* slot = hud->transform()->Find(std::string("ControllerButtons/") + std::string(name) + "Place/" + std::string(name));
  Button* button = slot ? slot->gameObject()->GetComponent<Button>() : nullptr;
  if (button) button->interactable = true;
  return button;
}

Canvas* BuildDrivingHud() {
  RegisterKitArt();
  Canvas* canvas = Canvas::Create("DrivingHud", kHudSortingOrder);
  if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) {
    scaler->screenMatchMode = ScreenMatchMode::Expand;
  }
  RectTransform* root = canvas->rectTransform();
  auto* inputs = canvas->gameObject()->AddComponent<DVS_DashboardInputs>();
  auto* display = canvas->gameObject()->AddComponent<DVS_UI_DashboardDisplay>();

  // The switches.
  RectTransform* buttons = Panel("ControllerButtons", root);
  Switch("StartButton", buttons, 0, icons::kEngine, {}, Type::Start);
  Switch("HeadlightsButton", buttons, 1, icons::kLights, {}, Type::Headlights);
  Switch("LeftIndicatorButton", buttons, 2, icons::kBack, {}, Type::LeftIndicator);
  Switch("HazardButton", buttons, 3, icons::kIndicators, {}, Type::HazardLights);
  Switch("RightIndicatorButton", buttons, 4, icons::kBack, {}, Type::RightIndicator);
  Switch("HornButton", buttons, 5, {}, "HORN", Type::Start, false);
  Switch("ChangeCameraButton", buttons, 6, icons::kCamera, {}, Type::ChangeCamera);
  Switch("PauseButton", buttons, 7, icons::kPause, {}, Type::Start, false);
  display->controllerButtons = buttons->gameObject();

  // The gauges: lamps and small dials at the top right, the cluster at the bottom centre.
  RectTransform* gauges = Panel("Gauges", root);
  display->ABS = Lamp("ABSLamp", gauges, 0, "ABS");
  display->ESP = Lamp("ESPLamp", gauges, 1, "ESP");
  display->Park = Lamp("ParkLamp", gauges, 2, "P");
  display->Headlights = Lamp("HeadlightsLamp", gauges, 3, "HL");
  display->leftIndicator = Lamp("LeftIndicatorLamp", gauges, 4, "<", false);
  display->rightIndicator = Lamp("RightIndicatorLamp", gauges, 5, ">", false);
  display->heatIndicator = Lamp("HeatLamp", gauges, 6, "TEMP", false);
  display->fuelIndicator = Lamp("FuelLamp", gauges, 7, "FUEL", false);
  display->rpmIndicator = Lamp("RpmLamp", gauges, 8, "REV", false);

  const struct {
    std::string_view name, caption;
    Ptr<GameObject> DVS_DashboardInputs::*gauge;
    Ptr<GameObject> DVS_DashboardInputs::*needle;
  } small[] = {
      {"HeatGauge", "TEMP", &DVS_DashboardInputs::heatGauge, &DVS_DashboardInputs::heatNeedle},
      {"FuelGauge", "FUEL", &DVS_DashboardInputs::fuelGauge, &DVS_DashboardInputs::fuelNeedle},
      {"TurboGauge", "TURBO", &DVS_DashboardInputs::turboGauge, &DVS_DashboardInputs::turboNeedle},
      {"NOSGauge", "NOS", &DVS_DashboardInputs::NOSGauge, &DVS_DashboardInputs::NoSNeedle},
  };
  for (size_t i = 0; i < std::size(small); ++i) {
    const Vector2 at{-60.0f - kSmallGaugeSize * 0.5f - (kSmallGaugeSize + 12.0f) * static_cast<float>(3 - i),
                     kGaugeRowY};
    RectTransform* place = AnchoredArea(std::string(small[i].name) + "Place", gauges, {1.0f, 1.0f}, at,
                                        {kSmallGaugeSize, kSmallGaugeSize});
    inputs->*small[i].needle = Dial(small[i].name, place, {0.0f, 0.0f}, kSmallGaugeSize, 135.0f, small[i].caption);
    inputs->*small[i].gauge = place->gameObject();
    place->gameObject()->SetActive(false);  // shown when the coach has the feature
  }

  RectTransform* cluster =
      AnchoredArea("Cluster", gauges, {0.5f, 0.0f}, {0.0f, kClusterSize.y * 0.5f + 8.0f}, kClusterSize);
  Card("ClusterCard", cluster, {0.0f, 0.0f}, kClusterSize, colours::kPanel);
  // The rev needle sweeps 180° from the left (0 rpm) over the top to the right (9000 rpm).
  inputs->RPMNeedle = Dial("RPMDial", cluster, {-166.0f, 18.0f}, kDialSize, 90.0f, "RPM");
  display->RPMLabel =
      HudLabel("RPMLabel", cluster, "0", type::kSmall - 2, {-166.0f, -95.0f}, {150.0f, 36.0f}, colours::kTextDim);
  // The speedometer's needle starts at the lower left and sweeps clockwise.
  inputs->KMHNeedle = Dial("KMHDial", cluster, {166.0f, 18.0f}, kDialSize, 135.0f, {});
  display->KMHLabel = HudLabel("KMHLabel", cluster, "0\nKMH", type::kHeading, {0.0f, 38.0f}, {150.0f, 130.0f});
  Image* gearFace = Card("GearFace", cluster, {0.0f, -70.0f}, {96.0f, 76.0f}, colours::kPanelDeep);
  display->GearLabel = HudLabel("GearLabel", gearFace->rectTransform(), "N", type::kHeading, {0.0f, 0.0f},
                                {80.0f, 70.0f}, colours::kAccent);
  display->gauges = gauges->gameObject();

  // Messages and the recording state, under the switches in the middle of the top strip.
  Text* info = HudLabel("InfoLabel", AnchoredArea("InfoPlace", root, {0.5f, 1.0f}, {-40.0f, -190.0f}, {600.0f, 56.0f}),
                        "", type::kBody, {0.0f, 0.0f}, {600.0f, 56.0f});
  info->gameObject()->AddComponent<DVS_InfoLabel>();
  Text* recording = HudLabel("RecordingLabel", root, "", type::kSmall, {-40.0f, 300.0f}, {300.0f, 40.0f});
  recording->gameObject()->SetActive(false);
  display->recordingLabel = recording;
  return canvas;
}

}  // namespace cw::content
