/*
 * Moves tuning values between the vehicle's wheels, lamps and smoke particles and two records, the
 * authored one and the current one. Initialize captures the authored state before anything is
 * changed, then applies the loadout's record, or a fresh capture if that one was never filled.
 * Apply goes through the public setters, and each of those changes the vehicle, notes the value in
 * customizationData and commits it. Restore sends the authored record down the same path. Without
 * a vehicle the setters still record and commit their value.
 */
#include "game/customization/DVS_Customizer_CustomizationManager.h"

#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_CustomizationManager);

namespace {

// A short-lived pair of wheels, built anew for each operation; either pointer may be null.
struct Axle {
  DVS_WheelCollider* left;
  DVS_WheelCollider* right;
  bool both() const { return left && right; }
};

Axle FrontAxle(DVS_CarControllerV4& v) { return {v.FrontLeftWheelCollider.get(), v.FrontRightWheelCollider.get()}; }
Axle RearAxle(DVS_CarControllerV4& v) { return {v.RearLeftWheelCollider.get(), v.RearRightWheelCollider.get()}; }

// The vehicle's headlamps: lights on objects whose names begin "HeadLight".
template <class Visit>
void ForEachHeadLight(GameObject& vehicle, Visit visit) {
  for (Light* light : vehicle.GetComponentsInChildren<Light>(true)) {
    // The comparison is case-sensitive: "HeadLight_L" matches, "Headlight_L" does not.
    if (std::string_view(light->gameObject()->name()).starts_with("HeadLight")) visit(*light);
  }
}

// The field order matters, because CaptureWheel fills the struct by position.
struct Captured {
  float camber, target, distance, spring, damper;
};

Captured CaptureWheel(DVS_WheelCollider& wheel) {
  WheelCollider* c = wheel.WheelColliderComponent();
  // The stored ride height is the spring target turned round (see the header).
  return {wheel.camber, c ? 1.0f - c->suspensionSpring.targetPosition : 0.5f, c ? c->suspensionDistance : 0.2f,
          c ? c->suspensionSpring.spring : 55000.0f, c ? c->suspensionSpring.damper : 3500.0f};
}

}  // namespace

void DVS_Customizer_CustomizationManager::Capture(DVS_CustomizationData& data, bool lastWins) {
  DVS_CarControllerV4* vehicle = CarController();
  // The record stays unmarked without a vehicle, so a later call can still capture it.
  if (!vehicle) return;
  auto take = [&](const Axle& axle, float& camber, float& target, float& distance, float& spring, float& damper) {
    DVS_WheelCollider* wheels[] = {axle.left, axle.right};
    // In the default mode an axle lacking a wheel is passed over, and the record keeps the values
    // it came with for that axle.
    if (!lastWins && !axle.both()) return;
    for (DVS_WheelCollider* wheel : wheels) {
      if (!wheel) continue;
      const Captured c = CaptureWheel(*wheel);
      camber = c.camber, target = c.target, distance = c.distance, spring = c.spring, damper = c.damper;
      if (!lastWins) break;  // the left wheel speaks for the axle
    }
  };
  take(FrontAxle(*vehicle), data.cambersFront, data.suspensionTargetFront, data.suspensionDistanceFront,
       data.suspensionSpringForceFront, data.suspensionDamperFront);
  take(RearAxle(*vehicle), data.cambersRear, data.suspensionTargetRear, data.suspensionDistanceRear,
       data.suspensionSpringForceRear, data.suspensionDamperRear);
  // The first matching lamp decides the headlight colour, whereas in the loop below the last
  // particle system read decides the smoke colour.
  bool headlightFound = false;
  ForEachHeadLight(*vehicle->gameObject(), [&](Light& light) {
    if (!headlightFound) data.headlightColor = light.color;
    headlightFound = true;
  });
  for (DVS_WheelCollider* wheel : vehicle->AllWheelColliders()) {
    for (ParticleSystem* particles : wheel->GetComponentsInChildren<ParticleSystem>(true)) {
      data.wheelSmokeColor = particles->main.startColor;
    }
  }
  // Set even if some wheels, lamps or particles were absent, in which case the record's earlier
  // values stand for them. The flag is what stops Initialize from capturing again.
  data.initialized = true;
}

void DVS_Customizer_CustomizationManager::Initialize() {
  DVS_Customizer_Loadout* loadout = Loadout();
  if (!loadout || !CarController()) return;
  // Must run before Apply, which overwrites the very values read here. Checking the flag keeps a
  // second Initialize from taking an already tuned vehicle for the authored one.
  if (!customizationDataDefault.initialized) Capture(customizationDataDefault);
  customizationData = loadout->customizationData;
  if (!customizationData.initialized) Capture(customizationData);
  PlayerPrefs::Batch batch;  // the twelve commits below reach the store as one write
  // Apply gets a copy, since the setters write into customizationData while later values are still
  // being read.
  Apply(DVS_CustomizationData(customizationData));
  batch.Commit();
}

void DVS_Customizer_CustomizationManager::Restore() {
  if (customizationDataDefault.initialized) {
    PlayerPrefs::Batch batch;
    // Also works on a copy, so the authored record is not touched while the setters run.
    Apply(DVS_CustomizationData(customizationDataDefault));
    batch.Commit();
  }
  if (DVS_Customizer_Loadout* loadout = Loadout()) {
    // Brings the manager back in step with the loadout. A record not marked as initialized is
    // filled from the vehicle, which by now carries the authored values again.
    customizationData = loadout->customizationData;
    if (!customizationData.initialized) Capture(customizationData, true);
  }
}

// Using the setters means loaded values pass the same limits as values chosen by the player. It
// also means one commit per value, which is why callers wrap this in a batch.
void DVS_Customizer_CustomizationManager::Apply(const DVS_CustomizationData& d) {
  SetHeadlightColor(d.headlightColor);
  SetWheelSmokeColor(d.wheelSmokeColor);
  SetFrontCamber(d.cambersFront);
  SetRearCamber(d.cambersRear);
  SetFrontSuspensionTarget(d.suspensionTargetFront);
  SetRearSuspensionTarget(d.suspensionTargetRear);
  SetFrontSuspensionDistance(d.suspensionDistanceFront);
  SetRearSuspensionDistance(d.suspensionDistanceRear);
  SetFrontSpringForce(d.suspensionSpringForceFront);
  SetRearSpringForce(d.suspensionSpringForceRear);
  SetFrontDamper(d.suspensionDamperFront);
  SetRearDamper(d.suspensionDamperRear);
}

void DVS_Customizer_CustomizationManager::SetHeadlightColor(const Color& color) {
  if (DVS_CarControllerV4* vehicle = CarController()) {
    ForEachHeadLight(*vehicle->gameObject(), [&](Light& light) { light.color = color; });
  }
  customizationData.headlightColor = color;
  Commit();
}

void DVS_Customizer_CustomizationManager::SetWheelSmokeColor(const Color& color) {
  // The recorded alpha follows what was really applied: (1, 0, 0, 1) is stored as (1, 0, 0, 0.2)
  // once a particle system has been recoloured, and unchanged if none was.
  Color stored = color;
  if (DVS_CarControllerV4* vehicle = CarController()) {
    for (DVS_WheelCollider* wheel : vehicle->AllWheelColliders()) {
      for (ParticleSystem* particles : wheel->GetComponentsInChildren<ParticleSystem>(true)) {
        Transform* parent = particles->transform()->parent();
        // Only a particle system that is the first child of its parent takes the colour; its
        // siblings and those without a parent keep theirs.
        if (!parent || parent->childCount() == 0 || parent->GetChild(0) != particles->transform()) continue;
        particles->main.startColor = Color(color.r, color.g, color.b, 0.2f);
        stored.a = 0.2f;
      }
    }
  }
  customizationData.wheelSmokeColor = stored;
  Commit();
}

namespace {

template <class Change>
void EachWheel(const Axle& axle, Change change) {
  if (axle.left) change(*axle.left);
  if (axle.right) change(*axle.right);
}

// Turns the player's height into the spring's target: 0.8 becomes 0.2. The rest of the spring is
// left alone.
void SetTarget(const Axle& axle, float height) {
  EachWheel(axle, [&](DVS_WheelCollider& w) {
    if (WheelCollider* c = w.WheelColliderComponent()) c->suspensionSpring.targetPosition = 1.0f - height;
  });
}

void SetDistance(const Axle& axle, float distance) {
  EachWheel(axle, [&](DVS_WheelCollider& w) {
    if (WheelCollider* c = w.WheelColliderComponent()) c->suspensionDistance = distance;
  });
}

// Spring force or damper of both wheels, the other spring values taken from the left one.
void SetSpring(const Axle& axle, float value, bool damper) {
  // Needs both wheels, because one spring is written to the pair. The left wheel's whole spring is
  // copied, target position included, so differences between the two sides disappear. With a left
  // spring of 40000 and damper of 3000, setting the damper to 4000 gives both wheels 40000 and
  // 4000.
  if (!axle.both()) return;
  WheelCollider* left = axle.left->WheelColliderComponent();
  if (!left) return;
  JointSpring spring = left->suspensionSpring;
  (damper ? spring.damper : spring.spring) = value;
  EachWheel(axle, [&](DVS_WheelCollider& w) {
    if (WheelCollider* c = w.WheelColliderComponent()) c->suspensionSpring = spring;
  });
}

// Keeps the suspension from losing its travel: 0, negative values and 0.01 itself become 0.05,
// while 0.02 passes unchanged. There is no upper limit.
float Distance(float value) { return value <= 0.01f ? 0.05f : value; }

}  // namespace

// Camber is not limited, and it reaches whichever wheels of the axle exist, unlike the spring
// setters, which want both.
void DVS_Customizer_CustomizationManager::SetFrontCamber(float value) {
  if (DVS_CarControllerV4* vehicle = CarController()) EachWheel(FrontAxle(*vehicle), [&](DVS_WheelCollider& w) { w.camber = value; });
  customizationData.cambersFront = value;
  Commit();
}

void DVS_Customizer_CustomizationManager::SetRearCamber(float value) {
  if (DVS_CarControllerV4* vehicle = CarController()) EachWheel(RearAxle(*vehicle), [&](DVS_WheelCollider& w) { w.camber = value; });
  customizationData.cambersRear = value;
  Commit();
}

void DVS_Customizer_CustomizationManager::SetFrontSuspensionTarget(float value) {
  // Clamped before both uses so that vehicle and record agree: 1.3 is recorded as 1 and gives a
  // spring target of 0.
  value = Mathf::Clamp01(value);
  if (DVS_CarControllerV4* vehicle = CarController()) SetTarget(FrontAxle(*vehicle), value);
  customizationData.suspensionTargetFront = value;
  Commit();
}

void DVS_Customizer_CustomizationManager::SetRearSuspensionTarget(float value) {
  value = Mathf::Clamp01(value);
  if (DVS_CarControllerV4* vehicle = CarController()) SetTarget(RearAxle(*vehicle), value);
  customizationData.suspensionTargetRear = value;
  Commit();
}

void DVS_Customizer_CustomizationManager::SetFrontSuspensionDistance(float value) {
  // The corrected distance is also the one recorded, so a request for 0 is stored as 0.05.
  value = Distance(value);
  if (DVS_CarControllerV4* vehicle = CarController()) SetDistance(FrontAxle(*vehicle), value);
  customizationData.suspensionDistanceFront = value;
  Commit();
}

void DVS_Customizer_CustomizationManager::SetRearSuspensionDistance(float value) {
  value = Distance(value);
  if (DVS_CarControllerV4* vehicle = CarController()) SetDistance(RearAxle(*vehicle), value);
  customizationData.suspensionDistanceRear = value;
  Commit();
}

// The force is passed on and recorded as given, without limits; the damper stays at the left
// wheel's present value.
void DVS_Customizer_CustomizationManager::SetFrontSpringForce(float value) {
  if (DVS_CarControllerV4* vehicle = CarController()) SetSpring(FrontAxle(*vehicle), value, false);
  customizationData.suspensionSpringForceFront = value;
  Commit();
}

void DVS_Customizer_CustomizationManager::SetRearSpringForce(float value) {
  if (DVS_CarControllerV4* vehicle = CarController()) SetSpring(RearAxle(*vehicle), value, false);
  customizationData.suspensionSpringForceRear = value;
  Commit();
}

// The final argument of SetSpring selects the damper, so the spring force is the part carried over
// from the left wheel.
void DVS_Customizer_CustomizationManager::SetFrontDamper(float value) {
  if (DVS_CarControllerV4* vehicle = CarController()) SetSpring(FrontAxle(*vehicle), value, true);
  customizationData.suspensionDamperFront = value;
  Commit();
}

void DVS_Customizer_CustomizationManager::SetRearDamper(float value) {
  if (DVS_CarControllerV4* vehicle = CarController()) SetSpring(RearAxle(*vehicle), value, true);
  customizationData.suspensionDamperRear = value;
  Commit();
}

// The authored record is visited next to the current one. If it arrives already marked as
// initialized, Initialize keeps it instead of capturing the vehicle.
void DVS_Customizer_CustomizationManager::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, customizationData);
  CW_FIELD(v, customizationDataDefault);
}

}  // namespace cw
