/*
 * Looks up the layer number once in Awake, then applies it to the object of each listed zone.
 */
#include "game/ai/DVS_AIBrakeZonesContainer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_AIBrakeZonesContainer);

void DVS_AIBrakeZonesContainer::VisitFields(FieldVisitor& v) { CW_FIELD(v, brakeZones); }

void DVS_AIBrakeZonesContainer::Awake() {
  const int ignoreRaycast = LayerMask::NameToLayer("Ignore Raycast");
  for (const Ptr<Transform>& zone : brakeZones) {
    // Unset or destroyed entries in the list are skipped.
    if (zone) zone->gameObject()->SetLayer(ignoreRaycast);
  }
}

}  // namespace cw
