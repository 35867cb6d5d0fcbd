#pragma once
// What a vehicle's wheel rays test, gathered once for all of them: the triangles of a mesh
// near the vehicle and the boxes near it. Private to engine/physics.

#include <cstdint>

#include "engine/math/Vector3.h"

namespace cw {

class Collider;

// A triangle of a mesh near a vehicle, in the mesh's frame, with Bullet's part and index.
struct WheelRayTriangle {
  Vector3 a, b, c;
  Vector3 min, max;  // its bounds, for a quick no to most rays
  Vector3 normal;    // (b - a) × (c - a), not unit: the rays' plane test as Bullet's has it
  float plane;       // a · normal
  int part, index;
};

// A box near a vehicle (a box collider, or a box child of a body), with the inverse of its pose
// worked out once for all the vehicle's rays.
struct WheelRayBox {
  Vector3 axes[3];  // the box's own axes in the world (unit)
  Vector3 offset;   // where the world's origin lies in the box's frame, m
  Vector3 half;     // half extents, margin included, m
  int child;        // index in the body's compound; -1 for a box of its own
  // Of a box gathered for a vehicle's rays: the collider it stands for and its layer's bit,
  // 0 when the rays never hit it whatever their mask (a trigger, a wheel, the vehicle itself).
  Collider* collider = nullptr;
  uint32_t layerBit = 0;
};

// Where a vehicle's wheel rays may go, in the body's own frame, worked out with the wheels'
// layout: each step turns it into the world once for the vehicle, instead of each wheel growing
// a box of its own. A ray that still leaves it (a wheel resized since) is asked of the world.
struct WheelReach {
  Vector3 min, max;     // holds every wheel's mount and the foot of its ray at full droop, m
  float radius = 0.0f;  // the largest tyre, m: the probe starts up to a radius past the mount
  float lever = 0.0f;   // the farthest mount from the centre of mass, m
  bool any = false;     // a wheel is active
  // The layout this was worked out for (the wheels' layout generation and the body's mass).
  unsigned layoutGeneration = 0;
  float layoutBodyMass = -1.0f;
};

}  // namespace cw
