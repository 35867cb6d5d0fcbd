/*
 * Puts the prop on its configured layer and its body to sleep, then schedules the object's
 * destruction once a collision's impulse reaches the threshold. Layers come by name from the
 * shared settings, and a missing setting or unknown name leaves them unchanged.
 */
#include "game/effects/DVS_Prop.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Prop);

void DVS_Prop::SetLayer() {
  const DVS_Settings* settings = GetSettings();
  if (!settings || !settings->setLayers || settings->PropLayer.empty()) return;
  const int layer = LayerMask::NameToLayer(settings->PropLayer);
  if (layer >= 0) gameObject()->SetLayer(layer);
}

void DVS_Prop::OnEnable() {
  SetLayer();
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->Sleep();
}

void DVS_Prop::Start() {
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->Sleep();
}

void DVS_Prop::OnCollisionEnter(const Collision& collision) {
  // Zero or a negative delay turns removal off.
  if (destroyAfterCollision <= 0.0f) return;
  const float impulse = collision.impulse.magnitude();
  // An impulse of exactly 100 counts; a NaN or infinite one is ignored.
  if (std::isfinite(impulse) && impulse >= kHardHitImpulse) Destroy(gameObject(), destroyAfterCollision);
}

void DVS_Prop::IgnoreWheelColliders() {
  SetLayer();
  const DVS_Settings* settings = GetSettings();
  if (!settings) return;
  const int wheels = LayerMask::NameToLayer(settings->WheelColliderLayer);
  if (wheels < 0) return;
  // Layer 8, say, sets bit 256; the OR keeps layers already excluded.
  for (Collider* collider : GetComponentsInChildren<Collider>(true)) collider->excludeLayers |= 1u << wheels;
}

void DVS_Prop::VisitFields(FieldVisitor& v) { CW_FIELD(v, destroyAfterCollision); }

}  // namespace cw
