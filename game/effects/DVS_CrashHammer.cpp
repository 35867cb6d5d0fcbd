/*
 * Drives the hammer with a sine of the game time, pushing the body that the base class finds in
 * Start.
 */
#include "game/effects/DVS_CrashHammer.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_CrashHammer);

void DVS_CrashHammer::FixedUpdate() {
  // Acceleration mode makes the push independent of the body's mass.
  if (Rigidbody* b = body()) b->AddRelativeForce(torque * length * std::sin(Time::time() * speed), ForceMode::Acceleration);
}

void DVS_CrashHammer::VisitFields(FieldVisitor& v) {
  DVS_CrashObstacle::VisitFields(v);
  CW_FIELD(v, torque);
  CW_FIELD(v, length);
  CW_FIELD(v, speed);
}

}  // namespace cw
