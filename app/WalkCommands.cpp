// The automation command that walks the walking player.
//
//   walk-to NAME   the walking player walks over the ground to the object NAME: into it when
//                  it is a trigger (until the player is hidden by what the trigger does, or
//                  stands inside it), else up to 0.6 m from its nearest surface. Fails, naming
//                  it, when the object is not over the ground or the player gets stuck.

#include <cmath>
#include <string>

#include "app/CommandWords.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/services/ThirdPersonCharacter.h"

namespace cw::app {
namespace {

constexpr float kReach = 0.6f;         // m from a solid object's surface
constexpr float kGroundBelow = 60.0f;  // m under the object that still count as its ground
constexpr float kSlack = 3.0f;         // times the straight walk's time it may take
constexpr float kSpare = 10.0f;        // s more

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How far the player is from being there: 0 inside a trigger, the gap to the nearest
// surface of a solid object, the distance to an object without a collider.
float Short(GameObject& target, const Vector3& foot, bool& trigger) {
  Collider* collider = target.GetComponent<Collider>();
  if (!collider) collider = target.GetComponentInChildren<Collider>();
  trigger = collider && collider->isTrigger;
  if (!collider) return std::max(Flat(foot, target.transform()->position()) - kReach, 0.0f);
  const Vector3 probe = trigger ? foot + Vector3(0.0f, 0.5f, 0.0f) : foot;
  const float gap = Flat(probe, collider->ClosestPoint(probe));
  return trigger ? gap : std::max(gap - kReach, 0.0f);
}

// Something solid under the object, other than the object itself.
bool OverGround(const GameObject& target, const Vector3& goal) {
  Vector3 from = goal + Vector3(0.0f, 2.0f, 0.0f);
  RaycastHit hit;
  for (int i = 0; i < 8; ++i) {
    if (!Physics::Raycast(from, Vector3::down, hit, kGroundBelow + 2.0f, LayerMask::kDefaultRaycastLayers,
                          QueryTriggerInteraction::Ignore)) {
      return false;
    }
    Transform* met = hit.collider->transform();
    if (met != target.transform() && !met->IsChildOf(target.transform())) return true;
    from = hit.point + Vector3(0.0f, -0.01f, 0.0f);
  }
  return false;
}

bool WalkTo(ScriptContext& context, const ScriptLine& line, std::string& seen) {
  if (!Arguments(line, 1, "walk-to NAME", seen)) return false;
  const std::string& name = line.words[1];
  GameObject* target = Named(context, name, seen);
  if (!target) return false;
  auto* walker =
      static_cast<ThirdPersonCharacter*>(FirstActiveOfClass(context.game().engine(), "ThirdPersonCharacter"));
  if (!walker) {
    seen = "no walking player is shown";
    return false;
  }
  const Vector3 goal = target->transform()->position();
  if (!OverGround(*target, goal)) {
    seen = Str("'", name, "' is not over the ground");
    return false;
  }

  Ptr<ThirdPersonCharacter> player = walker;
  const Vector3 start = walker->transform()->position();
  const float seconds = Flat(start, goal) / std::max(walker->walkSpeed, 0.1f) * kSlack + kSpare;
  const float frame = context.game().frameTime();
  const float dt = frame > 0.0f ? frame : 1.0f / 60.0f;
  const int most = static_cast<int>(seconds / dt) + 1;
  bool trigger = false;
  walker->WalkTo(goal, 0.05f);
  for (int i = 0; i < most; ++i) {
    if (!player || !player->isActiveAndEnabled()) return true;  // what it walked into took it over
    const Vector3 foot = player->transform()->position();
    const float gap = Short(*target, foot, trigger);
    if (gap <= 0.0f || player->walkStatus() == WalkStatus::Arrived) {
      player->CancelWalk();
      return true;
    }
    if (player->walkStatus() == WalkStatus::Stuck || foot.y < start.y - 20.0f) {
      seen = Str("cannot get to '", name, "': stuck ", gap, " m short at ", foot.x, " ", foot.y, " ", foot.z);
      player->CancelWalk();
      return false;
    }
    context.RunFrames(1);
  }
  if (player) {
    const Vector3 foot = player->transform()->position();
    seen = Str("cannot get to '", name, "' in ", seconds, " s: ", Short(*target, foot, trigger), " m short");
    player->CancelWalk();
  }
  return false;
}

void RegisterWalkCommands() { ScriptCommands::Register("walk-to", WalkTo); }

const bool walkCommandsRegistered = (RegisterWalkCommands(), true);

}  // namespace
}  // namespace cw::app
