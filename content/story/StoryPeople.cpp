/*
 * Builds a passenger in two linked parts: a tagged body with a kinematic capsule and walk
 * animator, and a set of waypoint objects that its walk component follows. The walk is wired up
 * but left disabled, so building a passenger does not start it.
 */
#include "content/story/StoryPeople.h"

#include "content/scenes/PersonBody.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/story/PassengerEnter.h"

namespace cw::content::story {

GameObject* BuildPassenger(std::string_view name, Transform* parent, const std::vector<Vector3>& path, float seconds,
                           const Color& shirt) {
  GameObject* passenger = GameObject::Create(name, parent);
  passenger->SetTag("Passenger");
  // `path` must hold at least one point. A single point gives no step to face along, so the
  // passenger then looks along the forward axis.
  const Vector3 first = path.front();
  const Vector3 ahead = path.size() > 1 ? path[1] - first : Vector3::forward;
  // Height is dropped from the direction so a step up into a coach doesn't tilt the body.
  passenger->transform()->SetPositionAndRotation(first, Quaternion::LookRotation(Vector3(ahead.x, 0.0f, ahead.z)));
  passenger->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* capsule = passenger->AddComponent<CapsuleCollider>();
  capsule->radius = 0.25f;
  capsule->height = 1.7f;
  // Half of the 1.7 height, which puts the capsule's bottom at the passenger's origin.
  capsule->center = Vector3(0.0f, 0.85f, 0.0f);
  AddWalkAnimator(*passenger, BuildPersonBody(*passenger, PersonLook{.shirt = shirt}));

  // The route sits beside the passenger, not under it; as children the waypoints would move along
  // with the walker.
  GameObject* route = GameObject::Create(Str(name, "Waypoints"), parent);
  auto* walk = passenger->AddComponent<PassengerEnter>();
  walk->character = passenger->transform();
  walk->moveDuration = seconds;
  for (size_t i = 0; i < path.size(); ++i) {
    GameObject* point = GameObject::Create(Str("Waypoint[", i, "]"), route->transform());
    point->transform()->SetPosition(path[i]);
    walk->waypoints.push_back(point->transform());
  }
  walk->SetEnabled(false);
  return passenger;
}

}  // namespace cw::content::story
