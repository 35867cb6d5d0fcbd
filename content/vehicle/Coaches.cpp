#include "content/vehicle/Coaches.h"

#include <array>
#include <string>
#include <string_view>

#include "content/vehicle/VehicleMeshes.h"
#include "content/vehicle/VehicleSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw::content {
namespace {

constexpr float kGravity = 9.81f;

// Public figures of vehicles of each kind. The city bus is the reference coach: a 12 m
// two-axle bus of 13 t with 315/80 R22.5 tyres, 1,700 N·m at 1,300 rpm, governed at 2,300,
// a six-speed gearbox and a final drive of 5, limited to 100 km/h; about 50 degrees of lock
// give it a 21 m turning circle. The coaches' first gears are low (about 27 : 1 overall), as a
// bus gearbox's first gear is with its torque converter's multiplication at pull-away; reverse
// runs on the first gear's ratio and is cut at 65 % of its top, which so lands at a bus's
// 10 to 12 km/h.
constexpr std::array<VehicleFigures, kVehicleKindCount> kFigures = {{
    {"City Bus",
     13000.0f, 12.0f, 2.55f, 2.9f, 0.35f,
     5.85f, 2.7f, 2.1f, 0.0f,
     1.2f, -0.5f, 0.01f, 0.5f,
     0.55f, 0.315f, 220000.0f, 18000.0f, 0.35f, 0.3f,
     1700.0f, 1300.0f, 600.0f, 2300.0f,
     {5.4f, 3.0f, 1.9f, 1.32f, 1.0f, 0.75f}, 6,
     5.0f, 1900.0f, 1100.0f, 0.5f,
     100.0f,
     14000.0f, 50.0f, 20000.0f, false, true},
    // A 12.2 m high-floor intercity coach of 15.5 t: more torque, a taller top gear.
    {"Intercity Coach",
     15500.0f, 12.2f, 2.55f, 3.2f, 0.4f,
     6.1f, 2.75f, 2.1f, 0.0f,
     1.35f, -0.4f, 0.009f, 0.5f,
     0.55f, 0.315f, 260000.0f, 20000.0f, 0.35f, 0.3f,
     2100.0f, 1200.0f, 600.0f, 2200.0f,
     {5.55f, 3.1f, 1.95f, 1.35f, 1.0f, 0.76f}, 6,
     4.8f, 1950.0f, 1050.0f, 0.5f,
     100.0f,
     17000.0f, 48.0f, 24000.0f, false, true},
    // A 13.8 m three-axle touring coach of 19 t: the tag axle rolls 1.45 m behind the drive axle.
    {"Touring Coach",
     19000.0f, 13.8f, 2.55f, 3.5f, 0.4f,
     6.95f, 2.75f, 2.1f, 1.45f,
     1.5f, -0.6f, 0.008f, 0.5f,
     0.55f, 0.315f, 260000.0f, 21000.0f, 0.35f, 0.3f,
     2500.0f, 1200.0f, 600.0f, 2100.0f,
     {5.9f, 3.3f, 2.05f, 1.4f, 1.0f, 0.78f}, 6,
     4.4f, 1850.0f, 1000.0f, 0.5f,
     100.0f,
     16500.0f, 50.0f, 28000.0f, false, true},
    // A 4 m front-wheel-drive hatchback of 1.25 t: 160 N·m, five gears, its own quick handling.
    {"Small Car",
     1250.0f, 4.0f, 1.75f, 1.2f, 0.2f,
     2.55f, 0.8f, 1.5f, 0.0f,
     0.55f, 0.2f, 0.02f, 0.5f,
     0.31f, 0.195f, 35000.0f, 3000.0f, 0.2f, 0.4f,
     160.0f, 4200.0f, 800.0f, 6500.0f,
     {3.55f, 2.05f, 1.39f, 1.05f, 0.85f}, 5,
     4.06f, 6000.0f, 3000.0f, 0.25f,
     0.0f,
     1800.0f, 38.0f, 4000.0f, true, false},
}};

const Color kTyre{0.05f, 0.05f, 0.05f, 1.0f};
const Color kRim{0.6f, 0.6f, 0.62f, 1.0f};

GameObject* Part(std::string_view name, Transform* parent, const Vector3& localPosition) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(localPosition);
  return object;
}

Mesh* AddMesh(GameObject* object) {
  Mesh* mesh = object->AddComponent<MeshFilter>()->mesh();
  object->AddComponent<MeshRenderer>();
  return mesh;
}

// Gear ratios with their top speeds (the controller keeps these up to date from the gearing)
// and the speed from which the next gear may be taken: 80 % of the gear's top speed, which
// leaves the engine below the up-shift speed after a down-shift (no hunting).
std::vector<DVS_CarControllerV4::Gear> MakeGears(const VehicleFigures& f) {
  const float last = f.ratios[f.gearCount - 1];
  const float maxspeed = f.wheelRadius * 2.0f * Mathf::PI * (f.maxEngineRPM / (last * f.finalRatio)) * 60.0f / 1000.0f;
  std::vector<DVS_CarControllerV4::Gear> gears(static_cast<size_t>(f.gearCount));
  for (int i = 0; i < f.gearCount; ++i) {
    DVS_CarControllerV4::Gear& gear = gears[static_cast<size_t>(i)];
    gear.maxRatio = f.ratios[i];
    gear.maxSpeed = static_cast<int>(last * maxspeed / f.ratios[i]);
    gear.targetSpeedForNextGear = static_cast<int>(0.8f * static_cast<float>(gear.maxSpeed));
  }
  return gears;
}

struct Axle {
  std::string_view left, right;
  float z;
  float load;  // N on each wheel at rest
};

GameObject* Build(VehicleKind kind) {
  const VehicleFigures& f = kFigures[static_cast<size_t>(kind)];
  GameObject* root = GameObject::CreateTemplate(f.name);
  Transform* t = root->transform();

  // Body: origin on the ground under the middle of the body, +z forward.
  auto* body = root->AddComponent<Rigidbody>();
  body->SetMass(f.mass);
  body->SetDrag(f.drag);
  body->SetAngularDrag(f.angularDrag);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  const Vector3 bodyCentre(0.0f, f.groundClearance + f.height * 0.5f, 0.0f);
  auto* hull = root->AddComponent<BoxCollider>();
  hull->center = bodyCentre;
  hull->size = Vector3(f.width, f.height, f.length);

  GameObject* shell = Part("Body", t, Vector3::zero);
  Mesh* mesh = AddMesh(shell);
  AppendVehicleBody(*mesh, kind);  // livery, windows, doors, lamps and arches in vertex colours
  mesh->RecalculateNormals();

  GameObject* com = Part("COM", t, Vector3(0.0f, f.comHeight, f.comForward));
  body->SetCenterOfMass(com->transform()->localPosition());

  // Axles and the static load on each wheel (the weight shared about the centre of mass).
  const float frontZ = f.length * 0.5f - f.frontOverhang;
  const float driveZ = frontZ - f.wheelbase;
  std::vector<Axle> axles;
  if (f.tagAxleBehind > 0.0f) {
    // Drive and tag axle share the rear load as one bogie about its middle.
    const float bogieZ = driveZ - f.tagAxleBehind * 0.5f;
    const float frontShare = (f.comForward - bogieZ) / (frontZ - bogieZ);
    const float weight = f.mass * kGravity;
    axles = {{"FrontLeftWheel", "FrontRightWheel", frontZ, weight * frontShare * 0.5f},
             {"RearLeftWheel", "RearRightWheel", driveZ, weight * (1.0f - frontShare) * 0.25f},
             {"TagLeftWheel", "TagRightWheel", driveZ - f.tagAxleBehind, weight * (1.0f - frontShare) * 0.25f}};
  } else {
    const float frontShare = (f.comForward - driveZ) / f.wheelbase;
    const float weight = f.mass * kGravity;
    axles = {{"FrontLeftWheel", "FrontRightWheel", frontZ, weight * frontShare * 0.5f},
             {"RearLeftWheel", "RearRightWheel", driveZ, weight * (1.0f - frontShare) * 0.5f}};
  }

  // Wheel models, at rest height; the colliders are made from them.
  GameObject* models = Part("Wheel Models", t, Vector3::zero);
  std::vector<Transform*> wheelModels;
  for (const Axle& axle : axles) {
    for (float side : {-1.0f, 1.0f}) {
      GameObject* wheel = Part(side < 0.0f ? axle.left : axle.right, models->transform(),
                               Vector3(side * f.track * 0.5f, f.wheelRadius, axle.z));
      AppendWheel(*AddMesh(wheel), f.wheelRadius, f.wheelWidth, 24, kTyre, kRim);
      wheelModels.push_back(wheel->transform());
    }
  }

  auto* controller = root->AddComponent<DVS_CarControllerV4>();
  controller->FrontLeftWheelTransform = wheelModels[0];
  controller->FrontRightWheelTransform = wheelModels[1];
  controller->RearLeftWheelTransform = wheelModels[2];
  controller->RearRightWheelTransform = wheelModels[3];
  for (size_t i = 4; i < wheelModels.size(); ++i) controller->ExtraRearWheelsTransform.push_back(wheelModels[i]);
  controller->hasExtraWheels = wheelModels.size() > 4;
  controller->COM = com->transform();
  controller->CreateWheelColliders();

  // Suspension and tyres per wheel: the mount sits so that the loaded wheel rests where its
  // model stands; the steering geometry follows the wheelbase and track.
  const float ackermanReference = f.wheelbase / std::tan(1.0f / f.wheelbase);
  size_t index = 0;
  for (const Axle& axle : axles) {
    for (int side = 0; side < 2; ++side, ++index) {
      DVS_WheelCollider* wheel = index == 0   ? controller->FrontLeftWheelCollider.get()
                                 : index == 1 ? controller->FrontRightWheelCollider.get()
                                 : index == 2 ? controller->RearLeftWheelCollider.get()
                                 : index == 3 ? controller->RearRightWheelCollider.get()
                                              : controller->ExtraRearWheelsCollider[index - 4].get();
      if (!wheel) continue;
      WheelCollider* collider = wheel->gameObject()->GetComponent<WheelCollider>();
      collider->radius = f.wheelRadius;
      collider->suspensionDistance = f.suspensionDistance;
      collider->suspensionSpring.spring = f.spring;
      collider->suspensionSpring.damper = f.damper;
      collider->suspensionSpring.targetPosition = f.targetPosition;
      collider->forceAppPointDistance = f.wheelRadius * 0.5f;
      collider->mass = kind == VehicleKind::SmallCar ? 15.0f : 90.0f;
      const float restCompression = f.targetPosition * f.suspensionDistance + axle.load / f.spring;
      collider->center = Vector3(0.0f, f.suspensionDistance - restCompression, 0.0f);
      wheel->wheelWidth = f.wheelWidth;
      wheel->ackermanWheelBase = f.wheelbase;
      wheel->ackermanTrackWidth = f.track;
      wheel->ackermanSteerReference = ackermanReference;
      if (index >= 4) {  // the tag axle brakes with the drive axle; the roles of the four named wheels come from their places
        wheel->canBrake = true;
        wheel->brakingMultiplier = 0.75f;
        wheel->canHandbrake = true;
      }
    }
  }

  // Lights, as plain objects at their places for now.
  GameObject* lights = Part("Lights", t, Vector3::zero);
  const float front = f.length * 0.5f, rear = -f.length * 0.5f, x = f.width * 0.5f - 0.2f;
  const float lamp = f.groundClearance + 0.45f;
  for (float side : {-1.0f, 1.0f}) {
    const std::string_view s = side < 0.0f ? "L" : "R";
    Part(Str("HeadLight_", s), lights->transform(), Vector3(side * x, lamp, front));
    Part(Str("BrakeLight_", s), lights->transform(), Vector3(side * x, lamp + 0.3f, rear));
    Part(Str("ReverseLight_", s), lights->transform(), Vector3(side * (x - 0.15f), lamp, rear));
    Part(Str("Indicator_Front_", s), lights->transform(), Vector3(side * (x + 0.1f), lamp + 0.1f, front));
    Part(Str("Indicator_Rear_", s), lights->transform(), Vector3(side * (x + 0.1f), lamp + 0.15f, rear));
  }
  Part("InteriorLight", lights->transform(), Vector3(0.0f, f.groundClearance + f.height - 0.1f, 0.0f));

  // Drivetrain, brakes and steering.
  controller->wheelTypeChoise = f.frontWheelDrive ? DVS_CarControllerV4::WheelType::FWD : DVS_CarControllerV4::WheelType::RWD;
  controller->overrideBehavior = !f.useGlobalBehavior;
  controller->maxEngineTorque = f.maxEngineTorque;
  controller->maxEngineTorqueAtRPM = f.maxEngineTorqueAtRPM;
  controller->minEngineRPM = f.minEngineRPM;
  controller->maxEngineRPM = f.maxEngineRPM;
  controller->totalGears = f.gearCount;
  controller->gears = MakeGears(f);
  controller->finalRatio = f.finalRatio;
  controller->gearShiftUpRPM = f.gearShiftUpRPM;
  controller->gearShiftDownRPM = f.gearShiftDownRPM;
  controller->gearShiftingDelay = f.gearShiftingDelay;
  controller->limitMaxSpeed = f.topSpeed > 0.0f;
  controller->limitMaxSpeedAt = f.topSpeed > 0.0f ? f.topSpeed : 400.0f;
  controller->brakeTorque = f.brakeTorque;
  controller->steerAngle = f.steerAngle;
  controller->antiRollFrontHorizontal = f.antiRoll;
  controller->antiRollRearHorizontal = f.antiRoll;
  controller->downForce = 0.0f;
  if (kind == VehicleKind::SmallCar) {
    controller->steerAngleCurve = AnimationCurve{{0.0f, 38.0f}, {60.0f, 20.0f}, {120.0f, 10.0f}, {200.0f, 6.0f}};
    controller->engineInertia = 0.15f;
    controller->clutchInertia = 0.25f;
    controller->fuelTankCapacity = controller->fuelTank = 45.0f;
  } else {
    // A governed diesel unloaded falls from its governed speed to idle in about 2 s (the
    // smoothing restarts every step, so the fall takes far longer than this time); coaches
    // carry a few hundred litres.
    controller->engineInertia = 0.15f;
    controller->clutchInertia = 0.4f;
    controller->fuelTankCapacity = controller->fuelTank = kind == VehicleKind::CityBus ? 250.0f : 400.0f;
  }
  // After the engine figures: the loops' pitch follows the engine speed against the recorded one.
  ApplyEngineSounds(*controller, kind == VehicleKind::SmallCar  ? EngineVoice::SmallPetrol
                                 : kind == VehicleKind::CityBus ? EngineVoice::CityBusDiesel
                                                                : EngineVoice::CoachDiesel);
  return root;
}

Ptr<GameObject>& Cached(VehicleKind kind) {
  static std::array<Ptr<GameObject>, kVehicleKindCount> templates;
  return templates[static_cast<size_t>(kind)];
}

}  // namespace

const VehicleFigures& FiguresOf(VehicleKind kind) { return kFigures[static_cast<size_t>(kind)]; }

GameObject* VehicleTemplate(VehicleKind kind) {
  Ptr<GameObject>& cached = Cached(kind);
  if (!cached) cached = Build(kind);
  return cached.get();
}

GameObject* GarageCoachTemplate(int garageIndex) {
  if (garageIndex < 0 || garageIndex >= kGarageCoachCount) garageIndex = 0;
  return VehicleTemplate(static_cast<VehicleKind>(garageIndex));
}

}  // namespace cw::content
