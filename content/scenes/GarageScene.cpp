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
#include "game/menus/MenuWidgets.h"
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

const Color kPanel{0.08f, 0.1f, 0.14f, 0.85f};
const Color kBarBack{0.25f, 0.27f, 0.3f, 1.0f};
const Color kBarFill{0.35f, 0.85f, 0.35f, 1.0f};
const Color kGreen{0.2f, 0.7f, 0.3f, 1.0f};
const Color kOrange{0.95f, 0.55f, 0.1f, 1.0f};
const Color kGrey{0.3f, 0.33f, 0.38f, 1.0f};

// A copy of the garage coach's template, on show: everything but its looks is taken off (body,
// colliders, controller, wheel colliders, sounds, lights), so it stands still on the turntable
// and turns with it. "Front" marks the middle of its front at windscreen height.
GameObject* BuildCoach(int index, Transform* turntable) {
  GameObject* coach = Instantiate(GarageCoachTemplate(index), turntable);
  coach->SetName("City_Models_Cover[" + std::to_string(index) + "]");
  coach->transform()->SetLocalPosition(Vector3::zero);
  coach->transform()->SetLocalRotation(Quaternion::identity);
  // The controller goes first: it refers to the wheel colliders and sounds.
  if (auto* controller = coach->GetComponent<DVS_CarControllerV4>()) Object::DestroyImmediate(controller);
  for (Component* component : coach->GetComponentsInChildren<Component>(true)) {
    if (dynamic_cast<Transform*>(component) || dynamic_cast<MeshFilter*>(component) || dynamic_cast<MeshRenderer*>(component)) {
      continue;
    }
    Object::DestroyImmediate(component);
  }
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

Image* AddImage(RectTransform* rect, const Color& color, bool takesPointers = false) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = takesPointers;
  return image;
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
                      Operation method) {
  Button* button = menus::MakeButton(name, parent, label, position, size, color);
  button->rectTransform()->Set(anchor, anchor, Vector2(0.5f, 0.5f), position, size);
  button->onClick.AddCall(bar, operation, method);
  return button->gameObject();
}

// One stat row: its name, a dark track and the filled bar on it.
Image* AddStatBar(std::string_view name, std::string_view label, RectTransform* panel, float y) {
  RectTransform* caption = menus::AnchoredArea(std::string(name) + "_Label", panel, Vector2(0.0f, 1.0f), Vector2(150.0f, y), Vector2(240.0f, 50.0f));
  AddLabel(caption, "Text", label, 34, TextAnchor::MiddleLeft);
  RectTransform* track = menus::AnchoredArea(std::string(name) + "_Track", panel, Vector2(0.0f, 1.0f), Vector2(480.0f, y), Vector2(360.0f, 30.0f));
  AddImage(track, kBarBack);
  RectTransform* fill = RectTransform::Create(name, track);
  fill->Stretch();
  Image* bar = AddImage(fill, kBarFill);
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

  Canvas* canvas = Canvas::Create("GarageCanvas");
  RectTransform* root = canvas->rectTransform();

  // The panel itself draws nothing and takes no pointer: only its bars and buttons do.
  RectTransform* panel = RectTransform::Create("City_Garage_Cover", root);
  panel->Stretch();
  bar->City_Garage_Cover = panel->gameObject();

  // Top strip: back, title, coin balance and the coin (rewarded ad) button.
  RectTransform* top = RectTransform::Create("TopStrip", panel);
  top->Set(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.0f, 0.0f), Vector2(0.0f, 140.0f));
  AddImage(top, kPanel);
  AddButton("BackButton", panel, Vector2(0.0f, 1.0f), Vector2(140.0f, -70.0f), Vector2(200.0f, 100.0f), kGrey, "BACK", bar,
            CW_OPERATION(CityGarageBar, City_Back_Cover));
  RectTransform* title = menus::AnchoredArea("Title", panel, Vector2(0.5f, 1.0f), Vector2(0.0f, -70.0f), Vector2(500.0f, 100.0f));
  AddLabel(title, "Text", "GARAGE", 64);
  RectTransform* coins = menus::AnchoredArea("CoinBox", panel, Vector2(1.0f, 1.0f), Vector2(-520.0f, -70.0f), Vector2(320.0f, 90.0f));
  AddImage(coins, kBarBack);
  bar->City_Reward_Cover = AddLabel(coins, "City_Reward_Cover", "0", 48);
  AddButton("GetCoinsButton", panel, Vector2(1.0f, 1.0f), Vector2(-190.0f, -70.0f), Vector2(300.0f, 100.0f), kOrange,
            "+100", bar, CW_OPERATION(CityGarageBar, GetCoins));

  // Roster steps at the sides, level with the coach.
  bar->City_Prev_Cover = AddButton("City_Prev_Cover", panel, Vector2(0.0f, 0.5f), Vector2(110.0f, 40.0f),
                                   Vector2(150.0f, 150.0f), kGrey, "<", bar, CW_OPERATION(CityGarageBar, City_Prev_Press));
  bar->City_Next_Cover = AddButton("City_Next_Cover", panel, Vector2(1.0f, 0.5f), Vector2(-110.0f, 40.0f),
                                   Vector2(150.0f, 150.0f), kGrey, ">", bar, CW_OPERATION(CityGarageBar, City_Next_Press));
  bar->City_Prev_Cover->SetActive(false);  // the roster opens at coach 0

  // Bottom left: the three stat bars.
  RectTransform* stats = RectTransform::Create("StatPanel", panel);
  stats->Set(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), Vector2(40.0f, 40.0f), Vector2(700.0f, 250.0f));
  AddImage(stats, kPanel);
  bar->Cover_Specify_One = AddStatBar("Cover_Specify_One", "SPEED", stats, -60.0f);
  bar->Cover_Specify_Two = AddStatBar("Cover_Specify_Two", "POWER", stats, -125.0f);
  bar->Cover_Specify_Three = AddStatBar("Cover_Specify_Three", "HANDLING", stats, -190.0f);

  // Bottom middle: the price; bottom right: buy or drive.
  RectTransform* price = menus::AnchoredArea("PriceBox", panel, Vector2(0.5f, 0.0f), Vector2(0.0f, 110.0f), Vector2(400.0f, 120.0f));
  AddImage(price, kPanel);
  bar->City_Price = AddLabel(price, "City_Price", kCoaches[0].price, 60);
  bar->City_Buy_Cover = AddButton("City_Buy_Cover", panel, Vector2(1.0f, 0.0f), Vector2(-200.0f, 110.0f),
                                  Vector2(320.0f, 130.0f), kOrange, "BUY", bar, CW_OPERATION(CityGarageBar, City_Purchase_Cover));
  bar->City_Drive_Cover = AddButton("City_Drive_Cover", panel, Vector2(1.0f, 0.0f), Vector2(-200.0f, 110.0f),
                                    Vector2(320.0f, 130.0f), kGreen, "SELECT", bar, CW_OPERATION(CityGarageBar, City_Select_Cover));
  bar->City_Buy_Cover->SetActive(false);  // coach 0 is always owned

  // The not-enough-coins notice, above the coach; it hides itself.
  RectTransform* notice = menus::AnchoredArea("LowInventory", root, Vector2(0.5f, 0.5f), Vector2(0.0f, 250.0f), Vector2(760.0f, 150.0f));
  AddImage(notice, Color(0.6f, 0.1f, 0.1f, 0.95f));
  AddLabel(notice, "Text", "NOT ENOUGH COINS", 56);
  notice->gameObject()->AddComponent<CityHideBar>();
  notice->gameObject()->SetActive(false);
  bar->LowInventory = notice->gameObject();

  // The loading cover, over everything, shown on the way out.
  bar->City_Load_Cover = menus::LoadingCover("City_Load_Cover", root);
}

}  // namespace cw::content
