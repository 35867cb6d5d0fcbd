#include "game/ai/DVS_AIBrakeZone.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_AIBrakeZone);

void DVS_AIBrakeZone::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, targetSpeed);
  CW_FIELD(v, distance);
}

}  // namespace cw
