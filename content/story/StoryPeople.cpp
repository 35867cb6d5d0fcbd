#include "content/story/StoryPeople.h"

#include <string>

#include "content/city/CityMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Animator.h"
#include "game/story/PassengerEnter.h"

namespace cw::content::story {
namespace {

constexpr float kHip = 0.9f;  // m above the foot
constexpr Color kSkin{0.84f, 0.66f, 0.52f, 1.0f};
constexpr Color kTrousers{0.16f, 0.17f, 0.22f, 1.0f};
constexpr Color kDoor{0.12f, 0.16f, 0.2f, 1.0f};

template <class Shape>
Transform* Part(std::string_view name, Transform* parent, const Vector3& pivot, Shape&& shape) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(pivot);
  Mesh* mesh = object->AddComponent<MeshFilter>()->mesh();
  shape(*mesh);
  mesh->RecalculateBounds();
  object->AddComponent<MeshRenderer>();
  return object->transform();
}

// Legs swing ±25° about the hips, one stride a second.
AnimatorClip WalkClip(Transform* left, Transform* right) {
  AnimatorClip clip;
  clip.loop = true;
  for (Transform* leg : {left, right}) {
    const float sign = leg == left ? 1.0f : -1.0f;
    AnimatorTrack track;
    track.target = leg;
    for (int k = 0; k <= 4; ++k) {
      const float swing = (k % 2 == 0) ? 0.0f : (k == 1 ? 25.0f : -25.0f) * sign;
      track.keys.push_back({.time = 0.25f * static_cast<float>(k),
                            .localPosition = leg->localPosition(),
                            .localRotation = Quaternion::Euler(swing, 0.0f, 0.0f)});
    }
    clip.tracks.push_back(track);
  }
  return clip;
}

}  // namespace

GameObject* BuildPassenger(std::string_view name, Transform* parent, const std::vector<Vector3>& path, float seconds,
                           const Color& coat) {
  using city::AddBox;
  GameObject* passenger = GameObject::Create(name, parent);
  passenger->SetTag("Passenger");
  const Vector3 first = path.front();
  const Vector3 ahead = path.size() > 1 ? path[1] - first : Vector3::forward;
  passenger->transform()->SetPositionAndRotation(first,
                                                 Quaternion::LookRotation(Vector3(ahead.x, 0.0f, ahead.z)));
  auto* body = passenger->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  auto* capsule = passenger->AddComponent<CapsuleCollider>();
  capsule->radius = 0.25f;
  capsule->height = 1.7f;
  capsule->center = Vector3(0.0f, 0.85f, 0.0f);

  Transform* root = passenger->transform();
  Part("Trunk", root, Vector3::zero, [&](Mesh& m) {
    AddBox(m, {-0.19f, kHip - 0.04f, -0.12f}, {0.19f, 1.45f, 0.12f}, coat);
    AddBox(m, {-0.1f, 1.47f, -0.1f}, {0.1f, 1.72f, 0.1f}, kSkin);
  });
  Transform* legs[2];
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    legs[i] = Part(i == 0 ? "LeftLeg" : "RightLeg", root, {side * 0.1f, kHip, 0.0f}, [](Mesh& m) {
      AddBox(m, {-0.075f, -kHip, -0.08f}, {0.075f, 0.0f, 0.08f}, kTrousers);
    });
  }

  auto* animator = passenger->AddComponent<Animator>();
  animator->AddBool("MakeWalk");
  const int idle = animator->AddState("Idle", AnimatorClip{});
  const int walk = animator->AddState("Walk", WalkClip(legs[0], legs[1]));
  animator->AddTransition(idle, walk, "MakeWalk", true, 0.2f);

  GameObject* route = GameObject::Create("Waypoints", parent);
  auto* walkPath = passenger->AddComponent<PassengerEnter>();
  walkPath->character = root;
  walkPath->moveDuration = seconds;
  for (size_t i = 0; i < path.size(); ++i) {
    GameObject* point = GameObject::Create(Str(name, "Waypoint[", i, "]"), route->transform());
    point->transform()->SetPosition(path[i]);
    walkPath->waypoints.push_back(point->transform());
  }
  walkPath->SetEnabled(false);
  return passenger;
}

Animator* BuildCoachDoor(GameObject& coach, std::string_view parameter, float widthM, float doorForwardM) {
  using city::AddBox;
  constexpr float kLeafWidth = 1.1f, kLeafHeight = 2.1f, kSill = 0.35f;
  GameObject* rig = GameObject::Create("DoorRig", coach.transform());
  const Vector3 hinge{widthM * 0.5f + 0.03f, kSill, doorForwardM - kLeafWidth * 0.5f};
  Transform* leaf = Part("DoorLeaf", rig->transform(), hinge, [](Mesh& m) {
    AddBox(m, {-0.03f, 0.0f, 0.0f}, {0.03f, kLeafHeight, kLeafWidth}, kDoor);
  });
  // Open: the leaf swings out 80° about its front edge's hinge and slides along the side.
  const Vector3 openAt = hinge + Vector3(0.25f, 0.0f, kLeafWidth);
  AnimatorClip closed;
  AnimatorClip opening;
  AnimatorClip closing;
  auto key = [&](float t, const Vector3& at, float yaw) {
    return AnimatorKey{.time = t, .localPosition = at, .localRotation = Quaternion::Euler(0.0f, yaw, 0.0f)};
  };
  closed.tracks.push_back({leaf, {key(0.0f, hinge, 0.0f)}});
  opening.tracks.push_back({leaf, {key(0.0f, hinge, 0.0f), key(0.8f, openAt, 80.0f)}});
  closing.tracks.push_back({leaf, {key(0.0f, openAt, 80.0f), key(0.8f, hinge, 0.0f)}});

  auto* animator = rig->AddComponent<Animator>();
  animator->AddBool(parameter);
  const int shut = animator->AddState("Closed", closed);
  const int open = animator->AddState("Opening", opening);
  const int close = animator->AddState("Closing", closing);
  animator->AddTransition(shut, open, parameter, true, 0.1f);
  animator->AddTransition(open, close, parameter, false, 0.1f);
  animator->AddTransition(close, open, parameter, true, 0.1f);
  return animator;
}

}  // namespace cw::content::story
