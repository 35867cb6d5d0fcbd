/*
 * Builds a person out of coloured boxes on a few pivot transforms, and an optional two-state
 * animator that swings the limbs. Each part's boxes are modelled round its own pivot, so turning
 * the transform bends a limb at the hip or shoulder without touching the mesh. BuildPersonBody has
 * to run first: AddWalkAnimator takes the limbs it returns and keys them at the local positions
 * they hold at that moment.
 */
#include "content/scenes/PersonBody.h"

#include <string_view>

#include "content/city/CityMesh.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Animator.h"

namespace cw::content {
namespace {

// The body's figures, metres from the foot.
constexpr float kHip = 0.92f;       // leg pivots
constexpr float kShoulder = 1.42f;  // arm pivots
constexpr float kHipHalfWidth = 0.11f;
// An arm 0.06 to either side of this reaches in to 0.21, which clears the trunk's half width of
// 0.2 by a centimetre.
constexpr float kShoulderHalfWidth = 0.27f;
constexpr Color kShoes{0.08f, 0.08f, 0.09f, 1.0f};

// The passengers' walk: legs and arms swing this far either way, a stride a second.
constexpr float kWalkSwing = 28.0f;  // degrees
constexpr float kStride = 1.0f;      // s

Transform* Part(std::string_view name, Transform* parent, const Vector3& pivot) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(pivot);
  return object->transform();
}

void Draw(Transform* part, auto&& shape) {
  Mesh* mesh = part->gameObject()->AddComponent<MeshFilter>()->mesh();
  shape(*mesh);
  // Taken after the boxes are in, since bounds of an empty mesh could get the part culled while it
  // is in view.
  mesh->RecalculateBounds();
  part->gameObject()->AddComponent<MeshRenderer>();
}

// One limb's track through the stride: forward, back, forward again.
AnimatorTrack Swing(Transform* limb, float sign) {
  const Vector3 at = limb->localPosition();
  const Quaternion forward = Quaternion::Euler(sign * kWalkSwing, 0.0f, 0.0f);
  const Quaternion back = Quaternion::Euler(-sign * kWalkSwing, 0.0f, 0.0f);
  // The keys hold the limb's position as well as its turn, so the limb stays on its joint. With
  // sign 1 the turn about x goes 0, 28, -28, 0 degrees at 0, 0.25, 0.75 and 1 s; the first and
  // last keys match, so the loop closes without a jump.
  return {limb,
          {{0.0f, at, Quaternion::identity},
           {kStride * 0.25f, at, forward},
           {kStride * 0.75f, at, back},
           {kStride, at, Quaternion::identity}}};
}

// A single key at the rest pose, which gives the blend out of the walk something to settle on.
AnimatorTrack Still(Transform* limb) { return {limb, {{0.0f, limb->localPosition(), Quaternion::identity}}}; }

}  // namespace

// Legs and arms hang from their pivots; the torso pivot sits at the foot, so its bob and lean
// carry the trunk, head and arms while the legs stay planted.
PersonBody BuildPersonBody(GameObject& person, const PersonLook& look) {
  using city::AddBox;
  PersonBody body;
  Transform* root = person.transform();
  body.torso = Part("Torso", root, Vector3::zero);
  Draw(body.torso, [&](Mesh& m) {
    // Heights stack up from the foot: trunk 0.87 to 1.48, neck to 1.54, head to 1.80.
    AddBox(m, {-0.2f, kHip - 0.05f, -0.12f}, {0.2f, kShoulder + 0.06f, 0.12f}, look.shirt);
    AddBox(m, {-0.06f, kShoulder + 0.06f, -0.05f}, {0.06f, kShoulder + 0.12f, 0.05f}, look.skin);
    AddBox(m, {-0.11f, kShoulder + 0.12f, -0.12f}, {0.11f, kShoulder + 0.38f, 0.11f}, look.skin, look.hair);
    // Half a centimetre wider than the head, so the faces do not coincide and flicker. It stops at
    // z 0.06 while the head runs to 0.11, which leaves the face bare.
    AddBox(m, {-0.115f, kShoulder + 0.3f, -0.125f}, {0.115f, kShoulder + 0.4f, 0.06f}, look.hair);
  });
  for (const float side : {-1.0f, 1.0f}) {
    const bool left = side < 0.0f;
    Transform* leg = Part(left ? "LeftLeg" : "RightLeg", root, {side * kHipHalfWidth, kHip, 0.0f});
    Draw(leg, [&](Mesh& m) {
      // Measured down from the hip: the shoe's sole at -0.92 on a pivot at 0.92 lands on y = 0.
      AddBox(m, {-0.08f, -kHip + 0.08f, -0.08f}, {0.08f, 0.0f, 0.08f}, look.trousers);
      AddBox(m, {-0.08f, -kHip, -0.09f}, {0.08f, -kHip + 0.08f, 0.15f}, kShoes);
    });
    Transform* arm = Part(left ? "LeftArm" : "RightArm", body.torso, {side * kShoulderHalfWidth, kShoulder, 0.0f});
    Draw(arm, [&](Mesh& m) {
      AddBox(m, {-0.06f, -0.5f, -0.06f}, {0.06f, 0.04f, 0.06f}, look.shirt);
      AddBox(m, {-0.05f, -0.64f, -0.05f}, {0.05f, -0.5f, 0.05f}, look.skin);
    });
    (left ? body.leftLeg : body.rightLeg) = leg;
    (left ? body.leftArm : body.rightArm) = arm;
  }
  return body;
}

Animator* AddWalkAnimator(GameObject& person, const PersonBody& body) {
  auto* animator = person.AddComponent<Animator>();
  animator->AddBool("MakeWalk");
  AnimatorClip standing;
  for (Transform* limb : {body.leftLeg, body.rightLeg, body.leftArm, body.rightArm}) {
    standing.tracks.push_back(Still(limb));
  }
  AnimatorClip walking;
  walking.loop = true;
  // The left leg shares its sign with the right arm, and the right leg with the left arm, so
  // opposite limbs swing together as in a natural walk.
  walking.tracks = {Swing(body.leftLeg, 1.0f), Swing(body.rightLeg, -1.0f), Swing(body.leftArm, -1.0f),
                    Swing(body.rightArm, 1.0f)};
  const int stand = animator->AddState("Stand", std::move(standing));
  const int walk = animator->AddState("Walk", std::move(walking));
  animator->AddTransition(stand, walk, "MakeWalk", true, 0.2f);
  animator->AddTransition(walk, stand, "MakeWalk", false, 0.2f);
  return animator;
}

}  // namespace cw::content
