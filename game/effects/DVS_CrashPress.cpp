/*
 * Pushes the press head along its local up axis by a sine of the game time, using the body found
 * by the base class.
 */
#include "game/effects/DVS_CrashPress.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CrashPress);

void DVS_CrashPress::FixedUpdate() {
  // The push reverses every pi / speed seconds.
  if (Rigidbody* b = body()) b->AddRelativeForce(Vector3::up * length * std::sin(Time::time() * speed), ForceMode::Acceleration);
}

void DVS_CrashPress::VisitFields(FieldVisitor& v) {
  DVS_CrashObstacle::VisitFields(v);
  CW_FIELD(v, length);
  CW_FIELD(v, speed);
}

}  // namespace cw
