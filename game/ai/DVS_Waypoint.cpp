/*
 * Registers the waypoint component and shows its arrival speed and passing radius to field
 * visitors.
 */
#include "game/ai/DVS_Waypoint.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Waypoint);

void DVS_Waypoint::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, targetSpeed);
  CW_FIELD(v, radius);
}

}  // namespace cw
