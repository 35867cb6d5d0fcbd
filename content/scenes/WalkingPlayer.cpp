#include "content/scenes/WalkingPlayer.h"

#include "content/city/CityMesh.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/CharacterController.h"
#include "engine/services/ThirdPersonCamera.h"
#include "engine/services/ThirdPersonCharacter.h"
#include "engine/services/TouchJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"

namespace cw::content {
namespace {

namespace colours = menus::colours;

// The body's figures, metres from the foot.
namespace body {
constexpr float kHip = 0.92f;       // leg pivots
constexpr float kShoulder = 1.42f;  // arm pivots
constexpr float kHipHalfWidth = 0.11f;
constexpr float kShoulderHalfWidth = 0.27f;
constexpr Color kShirt{0.12f, 0.55f, 0.62f, 1.0f};
constexpr Color kTrousers{0.14f, 0.17f, 0.28f, 1.0f};
constexpr Color kSkin{0.86f, 0.67f, 0.52f, 1.0f};
constexpr Color kHair{0.18f, 0.11f, 0.07f, 1.0f};
constexpr Color kShoes{0.08f, 0.08f, 0.09f, 1.0f};
}  // namespace body

// On-foot screen, reference units (1920 x 1080) from the lower left corner.
constexpr Vector2 kStickCentre{230.0f, 230.0f};
constexpr float kStickSize = 340.0f;
constexpr float kStickKnob = 150.0f;
constexpr int kOnFootSortingOrder = 45;  // under the driving HUD's, above the scene's own canvases

// A part of the body: a pivot object, with its boxes drawn below or around it.
Transform* Part(std::string_view name, Transform* parent, const Vector3& pivot) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(pivot);
  return object->transform();
}

void Draw(Transform* part, auto&& shape) {
  Mesh* mesh = part->gameObject()->AddComponent<MeshFilter>()->mesh();
  shape(*mesh);
  mesh->RecalculateBounds();
  part->gameObject()->AddComponent<MeshRenderer>();
}

// Legs and arms hang from their pivots; the torso pivot sits at the foot, so its bob and lean
// carry the trunk, head and arms while the legs stay planted.
void BuildBody(GameObject* skeleton, ThirdPersonCharacter* character) {
  using city::AddBox;
  Transform* root = skeleton->transform();
  Transform* torso = Part("Torso", root, Vector3::zero);
  Draw(torso, [](Mesh& m) {
    AddBox(m, {-0.2f, body::kHip - 0.05f, -0.12f}, {0.2f, body::kShoulder + 0.06f, 0.12f}, body::kShirt);
    AddBox(m, {-0.06f, body::kShoulder + 0.06f, -0.05f}, {0.06f, body::kShoulder + 0.12f, 0.05f}, body::kSkin);
    AddBox(m, {-0.11f, body::kShoulder + 0.12f, -0.12f}, {0.11f, body::kShoulder + 0.38f, 0.11f}, body::kSkin,
           body::kHair);
    AddBox(m, {-0.115f, body::kShoulder + 0.3f, -0.125f}, {0.115f, body::kShoulder + 0.4f, 0.06f}, body::kHair);
  });
  for (const float side : {-1.0f, 1.0f}) {
    Transform* leg = Part(side < 0.0f ? "LeftLeg" : "RightLeg", root, {side * body::kHipHalfWidth, body::kHip, 0.0f});
    Draw(leg, [](Mesh& m) {
      AddBox(m, {-0.08f, -body::kHip + 0.08f, -0.08f}, {0.08f, 0.0f, 0.08f}, body::kTrousers);
      AddBox(m, {-0.08f, -body::kHip, -0.09f}, {0.08f, -body::kHip + 0.08f, 0.15f}, body::kShoes);
    });
    Transform* arm = Part(side < 0.0f ? "LeftArm" : "RightArm", torso,
                          {side * body::kShoulderHalfWidth, body::kShoulder, 0.0f});
    Draw(arm, [](Mesh& m) {
      AddBox(m, {-0.06f, -0.5f, -0.06f}, {0.06f, 0.04f, 0.06f}, body::kShirt);
      AddBox(m, {-0.05f, -0.64f, -0.05f}, {0.05f, -0.5f, 0.05f}, body::kSkin);
    });
    (side < 0.0f ? character->leftLeg : character->rightLeg) = leg;
    (side < 0.0f ? character->leftArm : character->rightArm) = arm;
  }
  character->torso = torso;
}

// The stick in the lower left, and a line that says the keys.
TouchJoystick* BuildOnFootHud(RectTransform* root) {
  RectTransform* area = menus::AnchoredArea("WalkStick", root, {0.0f, 0.0f}, kStickCentre, {kStickSize, kStickSize});
  Image* back = area->gameObject()->AddComponent<Image>();
  back->sprite = menus::sprites::kPill;
  back->color = Color(0.10f, 0.12f, 0.16f, 0.6f);
  Image* knob = menus::Box("WalkStickKnob", area, {0.0f, 0.0f}, {kStickKnob, kStickKnob}, colours::kButton);
  knob->sprite = menus::sprites::kPill;
  knob->raycastTarget = false;
  auto* stick = area->gameObject()->AddComponent<TouchJoystick>();
  stick->area = area;
  stick->knob = knob->rectTransform();

  RectTransform* hintArea = menus::AnchoredArea("WalkKeysHint", root, {0.0f, 0.0f}, {520.0f, 40.0f}, {560.0f, 50.0f});
  Text* hint = menus::Label("WalkKeysHintText", hintArea, "W A S D to walk, Shift to run", menus::type::kSmall,
                            {0.0f, 0.0f}, {560.0f, 50.0f}, TextAnchor::MiddleLeft);
  hint->color = colours::kTextDim;
  hint->raycastTarget = false;
  return stick;
}

}  // namespace

WalkingPlayer BuildWalkingPlayer(const Vector3& foot, float yaw) {
  menus::RegisterKitArt();
  WalkingPlayer player;
  player.box = GameObject::Create("CityPlayerBox");

  player.skeleton = GameObject::Create("CityPlayerSkeleton", player.box->transform());
  player.skeleton->SetTag("Player");
  player.skeleton->transform()->SetPositionAndRotation(foot, Quaternion::AboutUp(yaw));
  player.skeleton->AddComponent<CharacterController>();
  player.character = player.skeleton->AddComponent<ThirdPersonCharacter>();
  BuildBody(player.skeleton, player.character);

  GameObject* view = GameObject::Create("CityPlayerCamera", player.box->transform());
  Camera* camera = view->AddComponent<Camera>();
  camera->depth = kWalkingCameraDepth;
  camera->fieldOfView = 55.0f;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 1600.0f;
  player.camera = view->AddComponent<ThirdPersonCamera>();
  player.camera->target = player.skeleton->transform();
  player.character->view = view->transform();

  Canvas* canvas = Canvas::Create("OnFootHud", kOnFootSortingOrder, player.box->transform());
  player.hudRoot = canvas->rectTransform();
  player.joystick = BuildOnFootHud(player.hudRoot);
  player.character->joystick = player.joystick;
  return player;
}

}  // namespace cw::content
