#pragma once
// The walking player of the story: a root object ("CityPlayerBox") that holds the character
// ("CityPlayerSkeleton": a capsule tagged "Player" with a simple body that walks and runs), its
// own follow camera ("CityPlayerCamera") and the on-foot screen ("OnFootHud": the stick, a
// drag anywhere else to look round, and room for the level's buttons). Showing or hiding the root shows or hides all three.
//
//   WalkingPlayer player = BuildWalkingPlayer({x, 0.1f, z}, 90.0f);
//   player.box->SetActive(false);                       // until the level starts on foot
//   MakeButton("Pause", player.hudRoot, ...);           // the level's buttons go on its screen

#include <string_view>

#include "engine/math/Vector3.h"

namespace cw {
class GameObject;
class RectTransform;
class ThirdPersonCamera;
class ThirdPersonCharacter;
class TouchJoystick;
}  // namespace cw

namespace cw::content {

struct WalkingPlayer {
  GameObject* box = nullptr;
  GameObject* skeleton = nullptr;
  ThirdPersonCharacter* character = nullptr;
  ThirdPersonCamera* camera = nullptr;
  RectTransform* hudRoot = nullptr;
  TouchJoystick* joystick = nullptr;
};

// The view of the walking camera draws over the scene's other cameras (a higher depth).
inline constexpr float kWalkingCameraDepth = 5.0f;

// Stands the player on `foot`, facing `yaw` degrees.
WalkingPlayer BuildWalkingPlayer(const Vector3& foot, float yaw);

}  // namespace cw::content
