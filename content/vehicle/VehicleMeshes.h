#pragma once
// Procedural vehicle meshes: bodies finely gridded on every face (so damage has vertices to
// push in), painted through their vertex colours, and wheels with a tyre, a dished rim and a hub.

#include <vector>

#include "content/vehicle/Coaches.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace cw {
class Mesh;
}

namespace cw::content {

// A box of `size` centred on `centre`, each face split into cells no larger than `cell`
// metres, flat shaded, one colour. Appends to what the mesh holds already.
void AppendGridBox(Mesh& mesh, const Vector3& centre, const Vector3& size, float cell, const Color& color);

// A wheel about the local x axis: a tyre of `radius` and `width` (`segments` around) with
// its side walls, and on both sides a rim of the `rim` colour dished into the tyre, with
// vent holes, a raised hub and its nuts. Appends to what the mesh holds already.
void AppendWheel(Mesh& mesh, float radius, float width, int segments, const Color& tyre, const Color& rim);

// The body of a vehicle kind in its own livery, from its figures: origin on the ground under
// the middle of the body, +z forward. It fills the hull box (width, height and length of the
// figures, from the ground clearance up) with a front bumper 4 cm proud of the front face.
// Coaches get a window band with pillars, a windscreen under a destination sign, doors on
// the right (the city bus two double doors, the coaches one), lamps, a rounded roof edge and
// wheel arches with dark wells; the small car a glasshouse, its doors and the dark bays under
// its bonnet and boot lid. The grid stays within 0.2 m on a coach (0.15 m on the car), so a hit
// dents it visibly. Sets the normals and bounds. The parts that can come off (bumpers and
// door leaves of the coaches, the car's bonnet and boot lid) are meshes of their own, below.
void AppendVehicleBody(Mesh& mesh, VehicleKind kind);

// A part's box on its vehicle: centre and size in the vehicle's space.
struct PartBox {
  Vector3 centre;
  Vector3 size;
};

// A coach's front or rear bumper, 4 cm proud of its end face.
PartBox CoachBumper(VehicleKind kind, bool front);
// The leaves of a coach's doors on its right side, front leaf first (none for the car): a
// single leaf and the front one of a pair hinge at their front edge, the rear one at its rear.
struct DoorLeaf {
  PartBox box;
  bool hingedAtRear = false;
};
std::vector<DoorLeaf> CoachDoorLeaves(VehicleKind kind);
// The car's bonnet and boot lid: their hinges (on the lid's edge by the glasshouse) and boxes.
Vector3 CarHoodHinge();
Vector3 CarTrunkHinge();
PartBox CarHoodBox();
PartBox CarTrunkBox();

// The parts' meshes, in the space of a part whose origin sits at `origin` of the vehicle.
void AppendCoachBumper(Mesh& mesh, const PartBox& box, const Vector3& origin);
void AppendDoorLeaf(Mesh& mesh, const PartBox& box, const Vector3& origin);
void AppendCarHood(Mesh& mesh, const Vector3& origin);
void AppendCarTrunk(Mesh& mesh, const Vector3& origin);

// The main colour of a coach's livery (the panels a paint job recolours).
Color CoachLivery(VehicleKind kind);

// Where a coach's doors are painted on its right side, in the body's frame (the small car
// has none): the face they are on, front and rear edge, sill and top.
struct CoachDoorway {
  float sideX = 0.0f;
  float frontZ = 0.0f, rearZ = 0.0f;
  float bottomY = 0.0f, topY = 0.0f;
  bool twoLeaves = false;
};
std::vector<CoachDoorway> CoachDoorways(VehicleKind kind);

}  // namespace cw::content
