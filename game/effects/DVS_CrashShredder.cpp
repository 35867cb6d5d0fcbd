/*
 * Applies a constant turning push to the roller's body every physics step.
 */
#include "game/effects/DVS_CrashShredder.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CrashShredder);

void DVS_CrashShredder::FixedUpdate() {
  // The length of `direction` scales the push too: length 2 with force 3 gives 6.
  if (Rigidbody* b = body()) b->AddRelativeTorque(direction * force, ForceMode::Acceleration);
}

void DVS_CrashShredder::VisitFields(FieldVisitor& v) {
  DVS_CrashObstacle::VisitFields(v);
  CW_FIELD(v, direction);
  CW_FIELD(v, force);
}

}  // namespace cw
