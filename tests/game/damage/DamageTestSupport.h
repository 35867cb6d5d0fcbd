#pragma once
// The test vehicle of the vehicle tests given what damage works on: a finely gridded body
// mesh, a model on each wheel, and a front bumper hinged to the body.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/vehicle/VehicleMeshes.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/damage/DVS_Damage.h"
#include "game/damage/DVS_DetachablePart.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw::testing {

struct DamageVehicle : TestVehicle {
  MeshFilter* bodyMesh = nullptr;
  DVS_DetachablePart* bumper = nullptr;
  DVS_Damage& damage() const { return controller->damage; }
  // A point on the vehicle, in the world.
  Vector3 At(const Vector3& local) const { return object->transform()->TransformPoint(local); }
};

class DamageTest : public VehicleTest {
 protected:
  static constexpr float kCell = 0.1f;

  // The body box (1.8 × 0.6 × 4 m about the vehicle's origin) as a mesh, wheel models and a
  // 1.6 m bumper box 5 cm ahead of the front face, hinged at its left end.
  DamageVehicle Damageable(bool withBumper = true) {
    DamageVehicle v;
    static_cast<TestVehicle&>(v) = VehicleOn(Material(content::kAsphaltMaterialPath));
    v.object->SetActive(false);
    GameObject* body = GameObject::Create("Body", v.object->transform());
    v.bodyMesh = body->AddComponent<MeshFilter>();
    content::AppendGridBox(*v.bodyMesh->mesh(), Vector3::zero, figures.size, kCell, Color::white);
    v.bodyMesh->mesh()->RecalculateNormals();
    body->AddComponent<MeshRenderer>();
    Ptr<Transform>* slots[4] = {&v.controller->FrontLeftWheelTransform, &v.controller->FrontRightWheelTransform,
                                &v.controller->RearLeftWheelTransform, &v.controller->RearRightWheelTransform};
    for (size_t i = 0; i < 4; ++i) {
      GameObject* model = GameObject::Create("Model", v.object->transform());
      model->transform()->SetPosition(v.wheels[i]->transform()->position());
      content::AppendWheel(*model->AddComponent<MeshFilter>()->mesh(), figures.radius, 0.2f, 12, Color::black, Color::white);
      model->AddComponent<MeshRenderer>();
      *slots[i] = model->transform();
      v.wheels[i]->wheelModel = model->transform();
    }
    if (withBumper) {
      GameObject* part = GameObject::Create("Bumper", v.object->transform());
      part->transform()->SetLocalPosition(Vector3(0.0f, -0.1f, 2.05f));
      content::AppendGridBox(*part->AddComponent<MeshFilter>()->mesh(), Vector3::zero, Vector3(1.6f, 0.3f, 0.1f), kCell,
                             Color::black);
      part->AddComponent<MeshRenderer>();
      part->AddComponent<BoxCollider>()->size = Vector3(1.6f, 0.3f, 0.1f);
      v.bumper = part->AddComponent<DVS_DetachablePart>();
      v.bumper->SetUp();
      ConfigurableJoint* joint = part->GetComponent<ConfigurableJoint>();
      joint->anchor = Vector3(-0.8f, 0.0f, 0.0f);
      joint->axis = Vector3::forward;
      joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
      joint->angularXMotion = ConfigurableJointMotion::Limited;
      joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
      joint->lowAngularXLimit.limit = -30.0f;
      joint->highAngularXLimit.limit = 30.0f;
    }
    v.object->SetActive(true);
    Steps(2);  // started, bumper locked
    v.damage().Initialize(v.controller);
    return v;
  }

  // A hit at a point given in the vehicle's space.
  static void HitAt(const DamageVehicle& v, const Vector3& local, float impulse) {
    RaycastHit hit;
    hit.point = v.At(local);
    v.damage().ApplyRayHit(hit, impulse);
  }

  static float LargestOffset(const MeshFilter* filter, const std::vector<Vector3>& original) {
    float largest = 0.0f;
    const std::vector<Vector3>& now = filter->sharedMesh->vertices;
    for (size_t k = 0; k < now.size(); ++k) largest = std::max(largest, (now[k] - original[k]).magnitude());
    return largest;
  }

  static bool AllFinite(const Mesh& mesh) {
    for (const Vector3& v : mesh.vertices) {
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    }
    for (const Vector3& n : mesh.normals) {
      if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
    }
    return true;
  }
};

}  // namespace cw::testing
