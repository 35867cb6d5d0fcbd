#pragma once
// Rigidbody: a body simulated by the physics world. Its colliders are those on its object and
// on children without a body of their own (one compound shape per body). Drag has the
// engine's meaning: each step the velocity is scaled by 1 / (1 + drag * step).

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
constexpr std::array<std::string_view, 3> kRigidbodyInterpolationNames = {"None", "Interpolate", "Extrapolate"};
constexpr std::span<const std::string_view> EnumNames(RigidbodyInterpolation) { return kRigidbodyInterpolationNames; }
constexpr std::array<std::string_view, 4> kCollisionDetectionModeNames = {"Discrete", "Continuous", "ContinuousDynamic",
                                                                          "ContinuousSpeculative"};
constexpr std::span<const std::string_view> EnumNames(CollisionDetectionMode) { return kCollisionDetectionModeNames; }

class PhysicsWorld;
struct RigidbodyState;  // the physics world's own data for this body

class Rigidbody final : public Component {
  CW_COMPONENT(Rigidbody)

 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Velocity scale per step is 1 / (1 + drag * step).
  float drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }

  // Centre of mass in the body's frame (its position and rotation, unscaled); by default the
  // volume-weighted centre of its colliders' bounds. Set by hand it stays until ResetCenterOfMass.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  // Principal moments about the centre of mass, in the body's axes (off-axis terms dropped).
  Vector3 inertiaTensor() const;

  // The body's pose (the transform may show an interpolated one between steps).
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& position);  // teleport
  void SetRotation(const Quaternion& rotation);
  // Kinematic bodies: move to the pose over the next step, pushing what they meet.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;  // radians per second, world space
  void SetAngularVelocity(const Vector3& velocity);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

  // Forces are gathered and applied at the next physics step.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

  RigidbodyState* state() const { return state_.get(); }

 private:
  friend class PhysicsWorld;
  // Pushes mass, kinematic flag, gravity and collision detection to the Bullet body.
  void ApplySettings();
  void ClearForces();
  void EnsureBuilt() const;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
  float maxAngularVelocity_ = 7.0f;
  bool customCenterOfMass_ = false;
  Vector3 customCenterOfMassValue_ = Vector3::zero;
  std::unique_ptr<RigidbodyState> state_;
};

}  // namespace cw
