/*
 * Builds the working doors of a coach and the animation that moves them. For each doorway the body
 * mesh code reports, it draws a dark slab and one or two framed glass leaves, each on its own
 * hinge object under "Doors". The hinge transforms and their open angles are gathered in two
 * parallel lists, from which the animator's clips are then made. One bool parameter chooses
 * between opening and closing, so callers only set that bool.
 */
#include "content/vehicle/CoachDoors.h"

#include <string>
#include <vector>

#include "content/city/CityMesh.h"
#include "content/vehicle/VehicleMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Animator.h"
#include "game/damage/DVS_DetachablePart.h"

namespace cw::content {
namespace {

constexpr Color kOpening{0.03f, 0.03f, 0.035f, 1.0f};
constexpr Color kLeafGlass{0.22f, 0.29f, 0.36f, 1.0f};
constexpr Color kLeafFrame{0.05f, 0.05f, 0.06f, 1.0f};
// Offsets are added to the doorway's side x, so outward is +x. The leaf starts at 0.02, clear of
// the slab that ends at 0.008, so the two never share a surface.
constexpr float kOpeningProud = 0.008f;  // m outside the body's side
constexpr float kLeafProud = 0.02f;
constexpr float kLeafThickness = 0.035f;
constexpr float kFrame = 0.06f;

void Draw(GameObject* object, auto&& shape) {
  Mesh* mesh = object->AddComponent<MeshFilter>()->mesh();
  shape(*mesh);
  mesh->RecalculateBounds();
  object->AddComponent<MeshRenderer>();
}

// A leaf `width` long hanging from its hinge toward -z (`toward` = -1) or +z, framed glass.
void DrawLeaf(Mesh& m, float width, float height, float toward) {
  // The hinge edge is at z = 0, so turning the object swings the leaf about that edge.
  const float z0 = toward < 0.0f ? -width : 0.0f, z1 = toward < 0.0f ? 0.0f : width;
  const float x0 = 0.0f, x1 = kLeafThickness;
  city::AddBox(m, {x0, 0.0f, z0}, {x1, kFrame, z1}, kLeafFrame);
  city::AddBox(m, {x0, height - kFrame, z0}, {x1, height, z1}, kLeafFrame);
  city::AddBox(m, {x0, kFrame, z0}, {x1, height - kFrame, z0 + kFrame}, kLeafFrame);
  city::AddBox(m, {x0, kFrame, z1 - kFrame}, {x1, height - kFrame, z1}, kLeafFrame);
  city::AddBox(m, {x0 + 0.01f, kFrame, z0 + kFrame}, {x1 - 0.01f, height - kFrame, z1 - kFrame}, kLeafGlass);
}

// `hinges` and `openYaw` must match index for index. Each key repeats the hinge's current local
// position, so hinges must be in place before this runs.
AnimatorClip Swing(const std::vector<Transform*>& hinges, const std::vector<float>& openYaw, bool opening) {
  AnimatorClip clip;
  for (size_t i = 0; i < hinges.size(); ++i) {
    const Quaternion shut = Quaternion::identity, open = Quaternion::AboutUp(openYaw[i]);
    const Vector3 at = hinges[i]->localPosition();
    clip.tracks.push_back({hinges[i],
                           {{0.0f, at, opening ? shut : open}, {kDoorSwingSeconds, at, opening ? open : shut}}});
  }
  return clip;
}

}  // namespace

Animator* AddCoachDoors(GameObject& coach, VehicleKind kind, std::string_view parameter) {
  const std::vector<CoachDoorway> doorways = CoachDoorways(kind);
  // Leaves before anything is removed, so a kind without doorways keeps its detachable door
  // panels.
  if (doorways.empty()) return nullptr;
  // These leaves open and close; they take the place of the coach's door panels that damage
  // loosens and tears off, which would hang over them.
  for (DVS_DetachablePart* part : coach.GetComponentsInChildren<DVS_DetachablePart>(true)) {
    if (part->partType == DVS_DetachablePart::DetachablePartType::Door) Object::DestroyImmediate(part->gameObject());
  }
  GameObject* doors = GameObject::Create("Doors", coach.transform());
  std::vector<Transform*> hinges;
  std::vector<float> openYaw;
  for (size_t d = 0; d < doorways.size(); ++d) {
    const CoachDoorway& w = doorways[d];
    const float height = w.topY - w.bottomY;
    GameObject* opening = GameObject::Create("Doorway[" + std::to_string(d) + "]", doors->transform());
    Draw(opening, [&](Mesh& m) {
      city::AddBox(m, {w.sideX, w.bottomY, w.rearZ}, {w.sideX + kOpeningProud, w.topY, w.frontZ}, kOpening);
    });
    // One leaf hinged at the front edge, or two meeting in the middle, hinged at both edges;
    // each swings out (a negative turn about up takes -z toward +x).
    const int leaves = w.twoLeaves ? 2 : 1;
    // A doorway 1.2 m long gives one leaf of 1.2 m or two of 0.6 m.
    const float width = (w.frontZ - w.rearZ) / static_cast<float>(leaves);
    for (int l = 0; l < leaves; ++l) {
      const bool front = l == 0;
      GameObject* hinge = GameObject::Create("DoorLeaf[" + std::to_string(hinges.size()) + "]", doors->transform());
      hinge->transform()->SetLocalPosition({w.sideX + kLeafProud, w.bottomY, front ? w.frontZ : w.rearZ});
      Draw(hinge, [&](Mesh& m) { DrawLeaf(m, width, height, front ? -1.0f : 1.0f); });
      hinges.push_back(hinge->transform());
      // At 100 degrees a leaf passes square by 10, so a 0.6 m leaf reaches about 0.59 m out and
      // 0.1 m beyond its doorway edge.
      openYaw.push_back(front ? -kDoorOpenDegrees : kDoorOpenDegrees);
    }
  }

  auto* animator = doors->AddComponent<Animator>();
  const std::string name(parameter);
  animator->AddBool(name);
  AnimatorClip closedPose = Swing(hinges, openYaw, false);
  // Dropping the first key, the open pose, leaves just the shut one.
  for (AnimatorTrack& track : closedPose.tracks) track.keys.erase(track.keys.begin());
  const int closed = animator->AddState("Closed", std::move(closedPose));
  const int opening = animator->AddState("Opening", Swing(hinges, openYaw, true));
  const int closing = animator->AddState("Closing", Swing(hinges, openYaw, false));
  // No transition returns to Closed: after the first opening the doors alternate between Opening
  // and Closing, whose last key is the shut pose.
  animator->AddTransition(closed, opening, name, true);
  animator->AddTransition(opening, closing, name, false, 0.15f);
  animator->AddTransition(closing, opening, name, true, 0.15f);
  return animator;
}

}  // namespace cw::content
