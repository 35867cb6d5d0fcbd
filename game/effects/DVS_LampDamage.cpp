/*
 * Carries a vehicle's collision damage and repairs over to its lamps, through two static functions
 * that the damage record calls as hooks.
 */
#include "game/effects/DVS_LampDamage.h"

#include "engine/core/GameObject.h"
#include "game/damage/DVS_Damage.h"
#include "game/damage/DamageModel.h"
#include "game/effects/DVS_Light.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

namespace {
// The comma expression lets the hook assignment run as the initialiser of a constant.
[[maybe_unused]] const bool kLampHooksSet =
    (DVS_Damage::lampHooks = {DVS_LampDamage::DamageLamps, DVS_LampDamage::RepairLamps}, true);
}  // namespace

void DVS_LampDamage::DamageLamps(DVS_Damage& damage, const Vector3& hit, float impulse) {
  const DVS_CarControllerV4* vehicle = damage.carController.get();
  if (!vehicle) return;
  const float radius = damage.lightDamageRadius;
  for (DVS_Light* lamp : vehicle->gameObject()->GetComponentsInChildren<DVS_Light>()) {
    if (lamp->broken() || !lamp->isBreakable) continue;
    const float s = (lamp->transform()->position() - hit).sqrMagnitude();
    // Written as a negated test so that a NaN distance is skipped too.
    if (!(s < radius * radius)) continue;
    const float left =
        damage_model::StrengthAfterHit(lamp->strength, 20.0f, damage.lightDamageMultiplier, impulse, s, radius);
    // DamageStrength takes a loss, not a remainder: a lamp going from 100 to 30 is passed 70.
    lamp->DamageStrength(lamp->strength - left);
  }
}

void DVS_LampDamage::RepairLamps(DVS_Damage& damage) {
  const DVS_CarControllerV4* vehicle = damage.carController.get();
  if (!vehicle) return;
  // Lamps on inactive objects are mended as well.
  for (DVS_Light* lamp : vehicle->gameObject()->GetComponentsInChildren<DVS_Light>(true)) lamp->Repair();
}

}  // namespace cw
