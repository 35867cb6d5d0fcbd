#pragma once
// A lane of a road, driven from `from` to `to` (world metres, on the road's surface): where
// a vehicle that has left the world is put back, facing the lane's way.

#include "engine/core/Fields.h"
#include "engine/math/Vector3.h"

namespace cw {

struct RoadLane {
  Vector3 from;
  Vector3 to;
  void VisitFields(FieldVisitor& v) {
    CW_FIELD(v, from);
    CW_FIELD(v, to);
  }
};

}  // namespace cw
