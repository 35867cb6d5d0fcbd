#pragma once
// The vehicle's damage record breaks and mends its lamps through its lamp hooks: the record
// sits in the vehicle's library, below the lamps', so this library sets the hooks to these
// when it loads. A hit breaks the active lamps within the record's lightDamageRadius of it,
// taking 20 of strength a unit of impulse less the fall-off with the squared distance; a repair
// mends every lamp of the vehicle.

#include "engine/math/Vector3.h"

namespace cw {

class DVS_Damage;

struct DVS_LampDamage {
  static void DamageLamps(DVS_Damage& damage, const Vector3& hit, float impulse);
  static void RepairLamps(DVS_Damage& damage);
};

}  // namespace cw
