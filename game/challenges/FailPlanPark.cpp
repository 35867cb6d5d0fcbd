#include "game/challenges/FailPlanPark.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/challenges/GamePlanPark.h"

namespace cw {

CW_REGISTER_COMPONENT(FailPlanPark);

// The tag is the colliding body's: a coach is tagged on its root, where its body is.
void FailPlanPark::OnCollisionEnter(const Collision& collision) {
  if (Plan) return;
  GameObject* other = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject;
  if (!other || !other->CompareTag("Player")) return;
  Plan = true;
  if (GamePlanPark::instance) GamePlanPark::instance->MissionFailed();
}

void FailPlanPark::VisitFields(FieldVisitor& v) { CW_FIELD(v, Plan); }

}  // namespace cw
