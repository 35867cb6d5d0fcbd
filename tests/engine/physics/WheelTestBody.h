#pragma once
// A wheel-test body (a 1500 kg box on four wheel colliders, no vehicle controller) and
// triangle-mesh grounds for it. Shared by the wheel tests and the physics benchmark.

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace cw::testing {

struct WheelTestBodyFigures {
  float mass = 1500.0f;
  Vector3 size{1.8f, 0.6f, 4.0f};
  float radius = 0.35f;
  float spring = 45000.0f;
  float damper = 2500.0f;
  float distance = 0.2f;
  float target = 0.5f;
  float forceAppPoint = 0.1f;
  float wheelMass = 20.0f;
  float halfTrack = 0.8f;
  float halfBase = 1.4f;
  // Grip at the extremum and after it (stiffness 1): the ground's µ is `grip`.
  float grip = 1.0f;

  // Height of the body's centre above flat ground when its wheels rest at their sag.
  float restHeight() const {
    const float sag = mass / 4.0f * 9.81f / spring;
    return size.y / 2.0f + distance * (1.0f - target) - sag + radius;
  }
};

struct WheelTestBody {
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  std::array<WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

  void Brake(float torque) {
    for (WheelCollider* w : wheels) w->brakeTorque = torque;
  }
};

// Gives `object` the body, its box and four suspended wheels (objects "FL", "FR", "RL", "RR",
// front first) of the figures; the wheels' mass and friction are left to the caller.
inline std::array<WheelCollider*, 4> AddWheelTestBodyParts(GameObject* object, const WheelTestBodyFigures& figures) {
  object->AddComponent<Rigidbody>()->SetMass(figures.mass);
  object->AddComponent<BoxCollider>()->size = figures.size;
  const Vector2 corners[4] = {{-figures.halfTrack, figures.halfBase},
                              {figures.halfTrack, figures.halfBase},
                              {-figures.halfTrack, -figures.halfBase},
                              {figures.halfTrack, -figures.halfBase}};
  const char* names[4] = {"FL", "FR", "RL", "RR"};
  std::array<WheelCollider*, 4> wheels{};
  for (size_t i = 0; i < 4; ++i) {
    GameObject* holder = GameObject::Create(names[i], object->transform());
    holder->transform()->SetLocalPosition({corners[i].x, -figures.size.y / 2.0f, corners[i].y});
    WheelCollider* wheel = holder->AddComponent<WheelCollider>();
    wheel->radius = figures.radius;
    wheel->suspensionDistance = figures.distance;
    wheel->forceAppPointDistance = figures.forceAppPoint;
    wheel->suspensionSpring = {figures.spring, figures.damper, figures.target};
    wheels[i] = wheel;
  }
  return wheels;
}

inline WheelTestBody MakeWheelTestBody(const Vector3& position, const Quaternion& rotation = Quaternion::identity,
                                       const WheelTestBodyFigures& figures = {}) {
  WheelTestBody made;
  made.object = GameObject::Create("WheelTestBody");
  made.object->transform()->SetPositionAndRotation(position, rotation);
  made.wheels = AddWheelTestBodyParts(made.object, figures);
  made.body = made.object->GetComponent<Rigidbody>();
  for (WheelCollider* wheel : made.wheels) {
    wheel->mass = figures.wheelMass;
    wheel->forwardFriction = {0.375f, figures.grip, 0.8f, figures.grip, 1.0f};
    wheel->sidewaysFriction = {0.275f, figures.grip, 0.5f, figures.grip, 1.0f};
  }
  return made;
}

// A triangle-mesh ground, flat across x and following `profile` ((z, height) points in
// order of z) along z; two points at the same z make a vertical face (a kerb).
inline GameObject* MakeGround(const std::vector<Vector2>& profile, float halfWidth, float cell = 2.0f) {
  std::vector<float> rowsZ, rowsY;
  for (size_t i = 0; i < profile.size(); ++i) {
    if (i > 0) {
      const Vector2 a = profile[i - 1], b = profile[i];
      const int pieces = b.x > a.x ? static_cast<int>((b.x - a.x) / cell) + 1 : 0;
      for (int k = 1; k < pieces; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(pieces);
        rowsZ.push_back(a.x + (b.x - a.x) * t);
        rowsY.push_back(a.y + (b.y - a.y) * t);
      }
    }
    rowsZ.push_back(profile[i].x);
    rowsY.push_back(profile[i].y);
  }
  const int columns = static_cast<int>(2.0f * halfWidth / cell) + 1;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (size_t r = 0; r < rowsZ.size(); ++r) {
    for (int c = 0; c <= columns; ++c) {
      vertices.push_back({-halfWidth + 2.0f * halfWidth * static_cast<float>(c) / static_cast<float>(columns),
                          rowsY[r], rowsZ[r]});
    }
  }
  const int stride = columns + 1;
  for (int r = 0; r + 1 < static_cast<int>(rowsZ.size()); ++r) {
    for (int c = 0; c < columns; ++c) {
      const int a = r * stride + c, b = a + 1, d = a + stride, e = d + 1;
      triangles.insert(triangles.end(), {a, d, b, b, d, e});
    }
  }
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
  return ground;
}

}  // namespace cw::testing
