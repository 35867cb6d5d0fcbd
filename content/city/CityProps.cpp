/*
 * Builds each prop in three steps: Begin creates an inactive object with its mesh, collider and
 * body, the Add function fills in shape, box and mass, and Finish completes the mesh data, adds
 * DVS_Prop and activates the object. The origin is the prop's foot, so shapes and collider boxes
 * start at y = 0.
 */
#include "content/city/CityProps.h"

#include <string_view>

#include "content/city/CityMesh.h"
#include "content/vehicle/VehicleAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/DVS_Prop.h"

namespace cw::content::city {
namespace {

const Color kConeOrange{0.96f, 0.42f, 0.08f};
const Color kWhite{0.95f, 0.95f, 0.95f};
const Color kBarrierRed{0.8f, 0.12f, 0.1f};

// Plain pointers to the parts of one unfinished prop, carried from Begin to Finish; the struct
// itself frees nothing.
struct Prop {
  GameObject* object;
  Mesh* shape;
  BoxCollider* box;
  Rigidbody* body;
};

// The object, built inactive so that it wakes (and falls asleep) once it is whole.
Prop Begin(std::string_view name, Transform* parent, const Vector3& at, Material* look) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetActive(false);
  object->transform()->SetPosition(at);
  Mesh* shape = object->AddComponent<MeshFilter>()->mesh();
  object->AddComponent<MeshRenderer>()->sharedMaterial = look;
  auto* box = object->AddComponent<BoxCollider>();
  box->sharedMaterial = Resources::Load<PhysicMaterial>(kConcreteMaterialPath);
  return {object, shape, box, object->AddComponent<Rigidbody>()};
}

// Call it last: the normals and bounds are computed from the geometry present now, and activation
// should find every component in place.
GameObject* Finish(const Prop& prop) {
  prop.shape->RecalculateNormals();
  prop.shape->RecalculateBounds();
  prop.object->AddComponent<DVS_Prop>()->IgnoreWheelColliders();
  prop.object->SetActive(true);
  return prop.object;
}

}  // namespace

GameObject* AddCone(Transform* parent, const Vector3& at, Material* look) {
  const Prop cone = Begin("Cone", parent, at, look);
  AddBox(*cone.shape, Vector3(-0.3f, 0.0f, -0.3f), Vector3(0.3f, 0.04f, 0.3f), kConeOrange);
  // Each section starts at the height and radius where the one below ends: 0.04 + 0.3 = 0.34, then
  // + 0.12 = 0.46, then + 0.26 = 0.72 at the tip.
  AddFrustum(*cone.shape, Vector3(0, 0.04f, 0), 0.22f, 0.12f, 0.3f, 8, kConeOrange);
  AddFrustum(*cone.shape, Vector3(0, 0.34f, 0), 0.12f, 0.09f, 0.12f, 8, kWhite);
  AddFrustum(*cone.shape, Vector3(0, 0.46f, 0), 0.09f, 0.03f, 0.26f, 8, kConeOrange);
  cone.box->center = Vector3(0.0f, 0.36f, 0.0f);
  // The height matches the 0.72 tip and is centred at 0.36, so the box stands on the foot. The
  // width is twice the lowest cone radius of 0.22, so the 0.6 wide foot plate reaches past the
  // collider.
  cone.box->size = Vector3(0.44f, 0.72f, 0.44f);
  cone.body->SetMass(4.0f);  // kg, a 75 cm road cone with its rubber foot
  // A course holds dozens: their shadows would cost a draw each for a speck under each cone.
  cone.object->GetComponent<MeshRenderer>()->castShadows = false;
  return Finish(cone);
}

GameObject* AddBarrier(Transform* parent, const Vector3& at, bool alongZ, Material* look) {
  const Prop barrier = Begin("Barrier", parent, at, look);
  // Half extents, with x and z swapped by alongZ: true gives a footprint 0.4 wide in x and 1.9
  // long in z.
  const Vector3 half = alongZ ? Vector3(0.2f, 0.5f, 0.95f) : Vector3(0.95f, 0.5f, 0.2f);
  AddBox(*barrier.shape, Vector3(-half.x, 0.0f, -half.z), Vector3(half.x, 0.5f, half.z), kBarrierRed, kWhite);
  AddBox(*barrier.shape, Vector3(-half.x, 0.5f, -half.z), Vector3(half.x, 1.0f, half.z), kWhite, kBarrierRed);
  barrier.box->center = Vector3(0.0f, 0.5f, 0.0f);
  barrier.box->size = Vector3(half.x * 2.0f, 1.0f, half.z * 2.0f);
  barrier.body->SetMass(30.0f);  // kg, an empty water-filled barrier of 2 m
  return Finish(barrier);
}

}  // namespace cw::content::city
