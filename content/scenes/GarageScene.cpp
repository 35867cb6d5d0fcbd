#include <array>
#include <string>
#include <string_view>

#include "content/scenes/SceneBuilders.h"
#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/CityHideBar.h"
#include "game/menus/CityCamSwipe.h"
#include "game/menus/CityGarageBar.h"
#include "game/menus/GarageChosenMark.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"
#include "content/scenes/GarageCustomization.h"
#include "game/customization/DVS_Customizer.h"
#include "game/customization/GarageCustomizeBar.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::content {

namespace {

// What the garage says about each coach: its price and its speed, power and handling, 0..1.
struct CoachLook {
  std::string_view price;
  float speed, power, handling;
};

constexpr std::array<CoachLook, CityGarageBar::kCoachCount> kCoaches = {{
    {"FREE", 0.55f, 0.45f, 0.85f},  // city bus
    {"3500", 0.75f, 0.7f, 0.65f},   // intercity coach
    {"7000", 0.9f, 0.9f, 0.55f},    // touring coach
}};

// A copy of the garage coach's template, on show in the player's loadout: everything but its
// looks is taken off (body, colliders, controller, wheel colliders, sounds, lights), so it
// stands still on the turntable and turns with it. "Front" marks the middle of its front at windscreen height.
GameObject* BuildCoach(int index, Transform* turntable) {
  GameObject* coach = Instantiate(GarageCoachTemplate(index), turntable);
  coach->SetName("City_Models_Cover[" + std::to_string(index) + "]");
  coach->transform()->SetLocalPosition(Vector3::zero);
  coach->transform()->SetLocalRotation(Quaternion::identity);
  // It shows the player's paint, rims and add-ons for this coach.
  if (auto* customizer = coach->GetComponentInChildren<DVS_Customizer>(true)) {
    customizer->Load();
    customizer->InitializeLooks();
  }
  GarageCustomizeBar::StripToLooks(coach);
  GameObject* front = GameObject::Create("Front", coach->transform());
  front->transform()->SetLocalPosition(Vector3(0.0f, 2.3f, FiguresOf(static_cast<VehicleKind>(index)).lengthM * 0.5f));
  coach->SetActive(index == 0);
  return coach;
}

// A round plate under the coaches (it turns with them) and a floor to stand it on.
void BuildShowroomFloor(Transform* turntable) {
  constexpr int kSegments = 48;
  constexpr float kPlateRadius = 8.0f, kPlateTop = 0.0f, kPlateDepth = 0.12f;
  GameObject* plate = GameObject::Create("TurntablePlate", turntable);
  Mesh* mesh = plate->AddComponent<MeshFilter>()->mesh();
  plate->AddComponent<MeshRenderer>();
  const Color top{0.34f, 0.35f, 0.38f, 1.0f}, ring{0.55f, 0.56f, 0.6f, 1.0f}, edge{0.2f, 0.21f, 0.23f, 1.0f};
  auto vertex = [&](const Vector3& p, const Vector3& n, const Color& c) {
    mesh->vertices.push_back(p);
    mesh->normals.push_back(n);
    mesh->colors.push_back(c);
    mesh->uv.push_back(Vector2(p.x, p.z));
    return mesh->vertexCount() - 1;
  };
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
    const float a1 = 2.0f * Mathf::PI * static_cast<float>(s + 1) / kSegments;
    const Vector3 e0(std::sin(a0), 0.0f, std::cos(a0)), e1(std::sin(a1), 0.0f, std::cos(a1));
    // The top in three rings (a light band near the rim), then the rim's side; clockwise from above.
    const float radii[4] = {0.0f, kPlateRadius - 0.6f, kPlateRadius - 0.35f, kPlateRadius};
    for (int r = 0; r < 3; ++r) {
      const Color& c = r == 1 ? ring : top;
      const int a = vertex(e0 * radii[r] + Vector3(0.0f, kPlateTop, 0.0f), Vector3::up, c);
      const int b = vertex(e0 * radii[r + 1] + Vector3(0.0f, kPlateTop, 0.0f), Vector3::up, c);
      const int cc = vertex(e1 * radii[r + 1] + Vector3(0.0f, kPlateTop, 0.0f), Vector3::up, c);
      const int d = vertex(e1 * radii[r] + Vector3(0.0f, kPlateTop, 0.0f), Vector3::up, c);
      for (int k : {a, b, cc, a, cc, d}) mesh->triangles.push_back(k);
    }
    const Vector3 out = (e0 + e1).normalized();
    const int a = vertex(e0 * kPlateRadius + Vector3(0.0f, kPlateTop - kPlateDepth, 0.0f), out, edge);
    const int b = vertex(e0 * kPlateRadius + Vector3(0.0f, kPlateTop, 0.0f), out, edge);
    const int cc = vertex(e1 * kPlateRadius + Vector3(0.0f, kPlateTop, 0.0f), out, edge);
    const int d = vertex(e1 * kPlateRadius + Vector3(0.0f, kPlateTop - kPlateDepth, 0.0f), out, edge);
    for (int k : {a, cc, b, a, d, cc}) mesh->triangles.push_back(k);
  }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();

  GameObject* floor = GameObject::Create("ShowroomFloor");
  floor->transform()->SetLocalPosition(Vector3(0.0f, -kPlateDepth - 0.05f, 0.0f));
  AppendGridBox(*floor->AddComponent<MeshFilter>()->mesh(), Vector3::zero, Vector3(80.0f, 0.1f, 80.0f), 10.0f,
                Color(0.13f, 0.14f, 0.17f, 1.0f));
  floor->AddComponent<MeshRenderer>();
}

// A bold label filling `parent`.
Text* AddLabel(RectTransform* parent, std::string_view name, std::string_view words, int fontSize,
               TextAnchor alignment = TextAnchor::MiddleCenter) {
  Text* text = menus::Label(name, parent, words, fontSize, Vector2::zero, Vector2::zero, alignment, FontStyle::Bold);
  text->rectTransform()->Stretch();
  return text;
}

// A menu button kept to a point of the panel, running one of the garage's operations.
template <class Operation>
GameObject* AddButton(std::string_view name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                      const Color& color, std::string_view label, CityGarageBar* bar, std::string_view operation,
                      Operation method, std::string_view icon = {}, int fontSize = menus::type::kButton) {
  Button* button = menus::MakeButton(name, parent, label, position, size, color, fontSize, icon);
  button->rectTransform()->Set(anchor, anchor, Vector2(0.5f, 0.5f), position, size);
  button->onClick.AddCall(bar, operation, method);
  return button->gameObject();
}

// A pill of the kit's art at a point of `parent`.
Image* AddPill(std::string_view name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
               const Color& colour) {
  Image* pill = menus::AnchoredArea(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
  pill->sprite = menus::sprites::kPill;
  pill->type = ImageType::Sliced;
  pill->color = colour;
  pill->raycastTarget = false;
  return pill;
}

// One stat row: its name, a sunken track and the filled bar on it.
Image* AddStatBar(std::string_view name, std::string_view label, RectTransform* panel, float y) {
  RectTransform* caption = menus::AnchoredArea(std::string(name) + "_Label", panel, Vector2(0.0f, 1.0f), Vector2(175.0f, y), Vector2(250.0f, 50.0f));
  AddLabel(caption, "Text", label, menus::type::kBody - 4, TextAnchor::MiddleLeft)->color = menus::colours::kTextDim;
  RectTransform* track = menus::AnchoredArea(std::string(name) + "_Track", panel, Vector2(0.0f, 1.0f), Vector2(500.0f, y), Vector2(360.0f, 32.0f));
  Image* back = track->gameObject()->AddComponent<Image>();
  back->sprite = menus::sprites::kTrack;
  back->type = ImageType::Sliced;
  back->color = menus::colours::kBarBack;
  back->raycastTarget = false;
  RectTransform* fill = RectTransform::Create(name, track);
  fill->Stretch(6.0f);
  Image* bar = fill->gameObject()->AddComponent<Image>();
  bar->color = menus::colours::kBarFill;
  bar->raycastTarget = false;
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillOrigin = FillOrigin::Origin0;
  return bar;
}

}  // namespace

// The garage: three coaches on a turntable that a finger turns, and the garage panel over it
// laid out on the 1920 x 1080 reference (edges anchored, so wider phones only add room at
// the sides). The middle of the screen holds no widget, so a drag there reaches the turntable.
void BuildGarageScene(Scene&) {
  // The showroom view: a camera 16 m out, ahead and to the right of the turntable so the
  // coach shows its face, its sign and the door side, a sun over the camera's shoulder and a
  // soft grey-blue backdrop.
  GameObject* view = GameObject::Create("Main Camera");
  view->SetTag("MainCamera");
  view->transform()->SetPosition(Vector3(9.5f, 4.0f, 13.0f));
  view->transform()->LookAt(Vector3(0.0f, 1.4f, 0.0f));
  auto* camera = view->AddComponent<Camera>();
  camera->fieldOfView = 45.0f;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0.16f, 0.19f, 0.24f, 1.0f);
  GameObject* sunObject = GameObject::Create("Sun");
  sunObject->transform()->SetRotation(Quaternion::Euler(42.0f, 205.0f, 0.0f));
  auto* sun = sunObject->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->intensity = 1.1f;
  sun->shadows = LightShadows::Soft;
  RenderEnvironment& env = RenderSettings::current();
  env.sun = sun;
  env.ambientLight = Color(0.5f, 0.52f, 0.58f, 1.0f);
  env.fog = false;

  GameObject* turntable = GameObject::Create("cameraTarget");
  BuildShowroomFloor(turntable->transform());
  GameObject* swipe = GameObject::Create("CityCamSwipe");
  swipe->AddComponent<CityCamSwipe>()->cameraTarget = turntable->transform();

  GameObject* garage = GameObject::Create("CityGarageBar");
  auto* bar = garage->AddComponent<CityGarageBar>();
  for (int i = 0; i < CityGarageBar::kCoachCount; ++i) {
    const CoachLook& look = kCoaches[static_cast<size_t>(i)];
    bar->City_Models_Cover.push_back(BuildCoach(i, turntable->transform()));
    bar->City_Prices_List_Cover.emplace_back(look.price);
    bar->Cover_Values_One.push_back(look.speed);
    bar->Cover_Values_Two.push_back(look.power);
    bar->Cover_Values_Three.push_back(look.handling);
  }

  using namespace menus;
  Canvas* canvas = MenuCanvas("GarageCanvas", true);
  RectTransform* root = canvas->rectTransform();

  // The panel itself draws nothing and takes no pointer: only its bars and buttons do.
  RectTransform* panel = RectTransform::Create("City_Garage_Cover", root);
  panel->Stretch();
  bar->City_Garage_Cover = panel->gameObject();

  // Top strip: back, title, coin balance and the coin (rewarded ad) button.
  RectTransform* top = RectTransform::Create("TopStrip", panel);
  top->Set(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.0f, 0.0f), Vector2(0.0f, 150.0f));
  Image* strip = top->gameObject()->AddComponent<Image>();
  strip->color = Color(colours::kPanelDeep.r, colours::kPanelDeep.g, colours::kPanelDeep.b, 0.8f);
  strip->raycastTarget = false;
  AddButton("BackButton", panel, Vector2(0.0f, 1.0f), Vector2(170.0f, -75.0f), Vector2(280.0f, 110.0f), colours::kQuiet,
            "BACK", bar, CW_OPERATION(CityGarageBar, City_Back_Cover), icons::kBack);
  RectTransform* title = AnchoredArea("Title", panel, Vector2(0.5f, 1.0f), Vector2(0.0f, -75.0f), Vector2(500.0f, 110.0f));
  Title("Text", title, "GARAGE", type::kTitle - 16, {0.0f, 0.0f}, {500.0f, 110.0f});
  bar->City_Reward_Cover = CoinPill("CoinBox", panel, Vector2(1.0f, 1.0f), Vector2(-540.0f, -75.0f), Vector2(320.0f, 96.0f));
  bar->City_Reward_Cover->gameObject()->SetName("City_Reward_Cover");
  AddButton("GetCoinsButton", panel, Vector2(1.0f, 1.0f), Vector2(-200.0f, -75.0f), Vector2(320.0f, 110.0f),
            colours::kAccent, "+100", bar, CW_OPERATION(CityGarageBar, GetCoins), icons::kGift);

  // Roster steps at the sides, level with the coach.
  bar->City_Prev_Cover = AddButton("City_Prev_Cover", panel, Vector2(0.0f, 0.5f), Vector2(120.0f, 40.0f),
                                   Vector2(160.0f, 160.0f), colours::kButton, "<", bar,
                                   CW_OPERATION(CityGarageBar, City_Prev_Press), {}, 88);
  bar->City_Next_Cover = AddButton("City_Next_Cover", panel, Vector2(1.0f, 0.5f), Vector2(-120.0f, 40.0f),
                                   Vector2(160.0f, 160.0f), colours::kButton, ">", bar,
                                   CW_OPERATION(CityGarageBar, City_Next_Press), {}, 88);
  bar->City_Prev_Cover->SetActive(false);  // the roster opens at coach 0

  // Bottom left: the three stat bars on a card.
  RectTransform* stats = RectTransform::Create("StatPanel", panel);
  stats->Set(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), Vector2(30.0f, 30.0f), Vector2(720.0f, 270.0f));
  Image* statCard = stats->gameObject()->AddComponent<Image>();
  statCard->sprite = sprites::kPanel;
  statCard->type = ImageType::Sliced;
  statCard->color = colours::kPanel;
  statCard->raycastTarget = false;
  bar->Cover_Specify_One = AddStatBar("Cover_Specify_One", "SPEED", stats, -70.0f);
  bar->Cover_Specify_Two = AddStatBar("Cover_Specify_Two", "POWER", stats, -135.0f);
  bar->Cover_Specify_Three = AddStatBar("Cover_Specify_Three", "HANDLING", stats, -200.0f);

  // Bottom middle: the price on a pill with the coin, and over it the mark of the chosen
  // coach; bottom right: buy or select.
  Image* price = AddPill("PriceBox", panel, Vector2(0.5f, 0.0f), Vector2(0.0f, 100.0f), Vector2(400.0f, 110.0f),
                         colours::kPanelDeep);
  Icon("CoinIcon", price->rectTransform(), icons::kCoin, {-140.0f, 0.0f}, 80.0f);
  RectTransform* priceText = Area("PriceText", price->rectTransform(), {40.0f, 0.0f}, {280.0f, 100.0f});
  bar->City_Price = AddLabel(priceText, "City_Price", kCoaches[0].price, type::kHeading);
  bar->City_Price->color = colours::kAccent;
  Image* chosen = AddPill("ChosenMark", panel, Vector2(0.5f, 0.0f), Vector2(0.0f, 215.0f), Vector2(300.0f, 72.0f),
                          colours::kGo);
  Icon("Check", chosen->rectTransform(), icons::kCheck, {-105.0f, 0.0f}, 58.0f);
  RectTransform* chosenText = Area("ChosenText", chosen->rectTransform(), {30.0f, 0.0f}, {200.0f, 64.0f});
  AddLabel(chosenText, "Text", "CHOSEN", type::kBody);
  garage->AddComponent<ChosenCoachMark>()->mark = chosen->gameObject();
  bar->City_Buy_Cover = AddButton("City_Buy_Cover", panel, Vector2(1.0f, 0.0f), Vector2(-220.0f, 100.0f),
                                  Vector2(360.0f, 140.0f), colours::kAccent, "BUY", bar,
                                  CW_OPERATION(CityGarageBar, City_Purchase_Cover), icons::kCoin, type::kHeading);
  bar->City_Drive_Cover = AddButton("City_Drive_Cover", panel, Vector2(1.0f, 0.0f), Vector2(-220.0f, 100.0f),
                                    Vector2(360.0f, 140.0f), colours::kGo, "SELECT", bar,
                                    CW_OPERATION(CityGarageBar, City_Select_Cover), icons::kCheck, type::kHeading);
  bar->City_Buy_Cover->SetActive(false);  // coach 0 is always owned

  // The not-enough-coins notice, above the coach; it hides itself.
  RectTransform* notice = AnchoredArea("LowInventory", root, Vector2(0.5f, 0.5f), Vector2(0.0f, 250.0f), Vector2(800.0f, 160.0f));
  Image* noticeCard = notice->gameObject()->AddComponent<Image>();
  noticeCard->sprite = sprites::kPanel;
  noticeCard->type = ImageType::Sliced;
  noticeCard->color = colours::kDanger;
  noticeCard->raycastTarget = false;
  AddLabel(notice, "Text", "NOT ENOUGH COINS", type::kHeading);
  notice->gameObject()->AddComponent<CityHideBar>();
  notice->gameObject()->SetActive(false);
  bar->LowInventory = notice->gameObject();

  BuildGarageCustomization(bar, turntable->transform(), camera, swipe->GetComponent<CityCamSwipe>(), panel, root);

  // The loading cover, over everything, shown on the way out.
  bar->City_Load_Cover = LoadingCover("City_Load_Cover", root);
}

}  // namespace cw::content
