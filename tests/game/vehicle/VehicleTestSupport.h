#pragma once
// A fresh engine and freshly loaded vehicle assets per test, a small vehicle (a box body with
// a controller and four wheels) and flat grounds of a chosen material.

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "content/vehicle/VehicleAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_GroundMaterials.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_WheelCollider.h"
#include "tests/engine/physics/WheelTestBody.h"

namespace cw::testing {

// The vehicle reads these pedals and this steering instead of the input manager's record.
inline void Drive(DVS_CarControllerV4* c, float throttle, float brake = 0.0f, float steer = 0.0f) {
  c->OverrideInputs(DVS_Inputs::Driving(throttle, brake, steer));
}

struct TestVehicle {
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  DVS_CarControllerV4* controller = nullptr;
  std::array<DVS_WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

  WheelCollider* collider(size_t i) const { return wheels[i]->WheelColliderComponent(); }
};

class VehicleTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  VehicleTest() {
    Random::InitState(1);  // the same draws in every test, whatever ran before
    Debug::SetStderrEnabled(false);
    content::RegisterVehicleAssets();  // fresh copies: a test may change the shared settings
  }
  ~VehicleTest() override { Debug::SetStderrEnabled(true); }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kStep);
  }
  void Run(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

  static PhysicMaterial* Material(std::string_view path) { return Resources::Load<PhysicMaterial>(path); }

  // A flat triangle-mesh ground at height 0, 40 m square around the origin.
  static MeshCollider* Ground(PhysicMaterial* material) {
    GameObject* ground = MakeGround({{-20.0f, 0.0f}, {20.0f, 0.0f}}, 20.0f);
    MeshCollider* collider = ground->GetComponent<MeshCollider>();
    collider->sharedMaterial = material;
    return collider;
  }

  // A 1500 kg vehicle whose wheels rest on flat ground at height 0 when its centre is at
  // `position.y` = figures.restHeight(); wheel models are left out (alignWheel is off).
  TestVehicle Vehicle(const Vector3& position) {
    TestVehicle v;
    v.object = GameObject::Create("Test Vehicle");
    v.object->SetActive(false);
    v.object->transform()->SetPosition(position);
    const std::array<WheelCollider*, 4> colliders = AddWheelTestBodyParts(v.object, figures);
    v.body = v.object->GetComponent<Rigidbody>();
    v.controller = v.object->AddComponent<DVS_CarControllerV4>();
    for (size_t i = 0; i < 4; ++i) {
      v.wheels[i] = colliders[i]->gameObject()->AddComponent<DVS_WheelCollider>();
      v.wheels[i]->alignWheel = false;
    }
    v.controller->FrontLeftWheelCollider = v.wheels[0];
    v.controller->FrontRightWheelCollider = v.wheels[1];
    v.controller->RearLeftWheelCollider = v.wheels[2];
    v.controller->RearRightWheelCollider = v.wheels[3];
    v.object->SetActive(true);
    return v;
  }

  TestVehicle VehicleOn(PhysicMaterial* material, const Vector3& at = Vector3::zero) {
    Ground(material);
    return Vehicle({at.x, figures.restHeight(), at.z});
  }

  ScopedLogCapture log;
  Engine engine;
  WheelTestBodyFigures figures;
};

// The objects named `name` directly under `parent`'s "All Audio Sources".
inline std::vector<GameObject*> AudioObjects(GameObject* parent, std::string_view name) {
  std::vector<GameObject*> found;
  Transform* group = parent->transform()->Find("All Audio Sources");
  if (!group) return found;
  for (Transform* child : group->children()) {
    if (child->gameObject()->name() == name) found.push_back(child->gameObject());
  }
  return found;
}

}  // namespace cw::testing
