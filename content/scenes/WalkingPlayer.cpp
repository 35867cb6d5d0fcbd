/*
 * Assembles the player on foot: a tagged body with its controller, a camera that follows it and a
 * touch HUD, kept under one box object. The pieces point at each other, which fixes the order: the
 * body comes before the camera that targets it, and the camera before the HUD, whose drag area
 * needs it. The HUD returns its joystick, which is then given to the character.
 */
#include "content/scenes/WalkingPlayer.h"

#include "content/scenes/PersonBody.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/services/CharacterController.h"
#include "engine/services/LookDrag.h"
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

// On-foot screen, reference units (1920 x 1080) from the lower left corner.
constexpr Vector2 kStickCentre{230.0f, 230.0f};
// Centred at 230, the stick covers 60 to 400 from the left and bottom edges.
constexpr float kStickSize = 340.0f;
// Leaves (340 - 150) / 2 = 95 units of plate round the knob at rest.
constexpr float kStickKnob = 150.0f;
constexpr int kOnFootSortingOrder = 45;  // under the driving HUD's, above the scene's own canvases

// Behind everything a drag that looks round; the stick in the lower left, and a line that
// says the keys.
TouchJoystick* BuildOnFootHud(RectTransform* root, ThirdPersonCamera* camera) {
  // Created first so that the stick, a later sibling, lies on top and gets its own touches. Built
  // after it, this full-screen area would take them.
  RectTransform* look = menus::Area("LookDragArea", root, {0.0f, 0.0f}, {0.0f, 0.0f});
  look->Stretch();
  // Fully transparent, yet needed: a drag is only picked up where there is a graphic to hit.
  look->gameObject()->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
  look->gameObject()->AddComponent<LookDrag>()->view = camera;

  RectTransform* area = menus::AnchoredArea("WalkStick", root, {0.0f, 0.0f}, kStickCentre, {kStickSize, kStickSize});
  Image* back = area->gameObject()->AddComponent<Image>();
  back->sprite = menus::sprites::kPill;
  back->color = Color(0.10f, 0.12f, 0.16f, 0.6f);
  Image* knob = menus::Box("WalkStickKnob", area, {0.0f, 0.0f}, {kStickKnob, kStickKnob}, colours::kButton);
  knob->sprite = menus::sprites::kPill;
  // Lets a touch on the knob through to the plate, whose object carries the TouchJoystick.
  knob->raycastTarget = false;
  auto* stick = area->gameObject()->AddComponent<TouchJoystick>();
  stick->area = area;
  stick->knob = knob->rectTransform();

  RectTransform* hintArea = menus::AnchoredArea("WalkKeysHint", root, {0.0f, 0.0f}, {520.0f, 40.0f}, {560.0f, 50.0f});
  Text* hint = menus::Label("WalkKeysHintText", hintArea, "W A S D to walk, Shift to run", menus::type::kSmall,
                            {0.0f, 0.0f}, {560.0f, 50.0f}, TextAnchor::MiddleLeft);
  hint->color = colours::kTextDim;
  // A drag that starts on the words still reaches the look area behind them.
  hint->raycastTarget = false;
  return stick;
}

}  // namespace

WalkingPlayer BuildWalkingPlayer(const Vector3& foot, float yaw) {
  menus::RegisterKitArt();
  WalkingPlayer player;
  // The common parent of body, camera and HUD, so switching this one object off hides the player
  // with its controls.
  player.box = GameObject::Create("CityPlayerBox");

  player.skeleton = GameObject::Create("CityPlayerSkeleton", player.box->transform());
  player.skeleton->SetTag("Player");
  // A world position, set on the skeleton while the box stays where it was created.
  player.skeleton->transform()->SetPositionAndRotation(foot, Quaternion::AboutUp(yaw));
  player.skeleton->AddComponent<CharacterController>();
  player.character = player.skeleton->AddComponent<ThirdPersonCharacter>();
  // The limbs go straight to the character, with no walk Animator added, so the two do not both
  // pose them.
  const PersonBody body = BuildPersonBody(*player.skeleton);
  player.character->torso = body.torso;
  player.character->leftLeg = body.leftLeg;
  player.character->rightLeg = body.rightLeg;
  player.character->leftArm = body.leftArm;
  player.character->rightArm = body.rightArm;

  GameObject* view = GameObject::Create("CityPlayerCamera", player.box->transform());
  Camera* camera = view->AddComponent<Camera>();
  camera->depth = kWalkingCameraDepth;
  camera->fieldOfView = 55.0f;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 1600.0f;
  player.camera = view->AddComponent<ThirdPersonCamera>();
  player.camera->target = player.skeleton->transform();
  // Closes the loop between the two: the camera targets the skeleton and the character holds the
  // camera's transform, so this has to wait until both exist.
  player.character->view = view->transform();

  Canvas* canvas = Canvas::Create("OnFootHud", kOnFootSortingOrder, player.box->transform());
  player.hudRoot = canvas->rectTransform();
  player.joystick = BuildOnFootHud(player.hudRoot, player.camera);
  player.character->joystick = player.joystick;
  return player;
}

}  // namespace cw::content
