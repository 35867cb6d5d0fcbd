#include "content/vehicle/Coaches.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <tuple>

#include "content/vehicle/CoachCustomization.h"
#include "content/vehicle/VehicleAssets.h"
#include "content/vehicle/VehicleExhaust.h"
#include "content/vehicle/VehicleLamps.h"
#include "content/vehicle/VehicleMeshes.h"
#include "content/vehicle/VehicleSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/cameras/DVS_HoodCamera.h"
#include "game/cameras/DVS_WheelCamera.h"
#include "game/controls/DVS_DashboardObjects.h"
#include "game/damage/DVS_DetachablePart.h"
#include "game/effects/DVS_LOD.h"
#include "game/effects/DVS_Mirror.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_WheelCollider.h"
#include "game/vehicle/Drivetrain.h"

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
    {.name = "City Bus",
     .massKg = 13000.0f, .lengthM = 12.0f, .widthM = 2.55f, .heightM = 2.9f, .groundClearanceM = 0.35f,
     .wheelbaseM = 5.85f, .frontOverhangM = 2.7f, .trackM = 2.1f, .tagAxleBehindM = 0.0f,
     .comHeightM = 1.2f, .comForwardM = -0.5f, .drag = 0.01f, .angularDrag = 0.5f,
     .wheelRadiusM = 0.55f, .wheelWidthM = 0.315f,
     .springNPerM = 220000.0f, .damperNsPerM = 18000.0f, .suspensionDistanceM = 0.35f, .targetPosition = 0.3f,
     .maxEngineTorqueNm = 1700.0f, .maxEngineTorqueAtRPM = 1300.0f, .minEngineRPM = 600.0f, .maxEngineRPM = 2300.0f,
     .ratios = {5.4f, 3.0f, 1.9f, 1.32f, 1.0f, 0.75f}, .gearCount = 6,
     .finalRatio = 5.0f, .gearShiftUpRPM = 1900.0f, .gearShiftDownRPM = 1100.0f, .gearShiftingDelayS = 0.5f,
     .topSpeedKmh = 100.0f,
     .brakeTorqueNm = 14000.0f, .steerAngleDeg = 50.0f, .antiRollN = 20000.0f,
     .frontWheelDrive = false, .useGlobalBehavior = true},
    // A 12.2 m high-floor intercity coach of 15.5 t: more torque, a taller top gear.
    {.name = "Intercity Coach",
     .massKg = 15500.0f, .lengthM = 12.2f, .widthM = 2.55f, .heightM = 3.2f, .groundClearanceM = 0.4f,
     .wheelbaseM = 6.1f, .frontOverhangM = 2.75f, .trackM = 2.1f, .tagAxleBehindM = 0.0f,
     .comHeightM = 1.35f, .comForwardM = -0.4f, .drag = 0.009f, .angularDrag = 0.5f,
     .wheelRadiusM = 0.55f, .wheelWidthM = 0.315f,
     .springNPerM = 260000.0f, .damperNsPerM = 20000.0f, .suspensionDistanceM = 0.35f, .targetPosition = 0.3f,
     .maxEngineTorqueNm = 2100.0f, .maxEngineTorqueAtRPM = 1200.0f, .minEngineRPM = 600.0f, .maxEngineRPM = 2200.0f,
     .ratios = {5.55f, 3.1f, 1.95f, 1.35f, 1.0f, 0.76f}, .gearCount = 6,
     .finalRatio = 4.8f, .gearShiftUpRPM = 1950.0f, .gearShiftDownRPM = 1050.0f, .gearShiftingDelayS = 0.5f,
     .topSpeedKmh = 100.0f,
     .brakeTorqueNm = 17000.0f, .steerAngleDeg = 48.0f, .antiRollN = 24000.0f,
     .frontWheelDrive = false, .useGlobalBehavior = true},
    // A 13.8 m three-axle touring coach of 19 t: the tag axle rolls 1.45 m behind the drive axle.
    {.name = "Touring Coach",
     .massKg = 19000.0f, .lengthM = 13.8f, .widthM = 2.55f, .heightM = 3.5f, .groundClearanceM = 0.4f,
     .wheelbaseM = 6.95f, .frontOverhangM = 2.75f, .trackM = 2.1f, .tagAxleBehindM = 1.45f,
     .comHeightM = 1.5f, .comForwardM = -0.6f, .drag = 0.008f, .angularDrag = 0.5f,
     .wheelRadiusM = 0.55f, .wheelWidthM = 0.315f,
     .springNPerM = 260000.0f, .damperNsPerM = 21000.0f, .suspensionDistanceM = 0.35f, .targetPosition = 0.3f,
     .maxEngineTorqueNm = 2500.0f, .maxEngineTorqueAtRPM = 1200.0f, .minEngineRPM = 600.0f, .maxEngineRPM = 2100.0f,
     .ratios = {5.9f, 3.3f, 2.05f, 1.4f, 1.0f, 0.78f}, .gearCount = 6,
     .finalRatio = 4.4f, .gearShiftUpRPM = 1850.0f, .gearShiftDownRPM = 1000.0f, .gearShiftingDelayS = 0.5f,
     .topSpeedKmh = 100.0f,
     .brakeTorqueNm = 16500.0f, .steerAngleDeg = 50.0f, .antiRollN = 28000.0f,
     .frontWheelDrive = false, .useGlobalBehavior = true},
    // A 4 m front-wheel-drive hatchback of 1.25 t: 160 N·m, five gears, its own quick handling.
    {.name = "Small Car",
     .massKg = 1250.0f, .lengthM = 4.0f, .widthM = 1.75f, .heightM = 1.2f, .groundClearanceM = 0.2f,
     .wheelbaseM = 2.55f, .frontOverhangM = 0.8f, .trackM = 1.5f, .tagAxleBehindM = 0.0f,
     .comHeightM = 0.55f, .comForwardM = 0.2f, .drag = 0.02f, .angularDrag = 0.5f,
     .wheelRadiusM = 0.31f, .wheelWidthM = 0.195f,
     .springNPerM = 35000.0f, .damperNsPerM = 3000.0f, .suspensionDistanceM = 0.2f, .targetPosition = 0.4f,
     .maxEngineTorqueNm = 160.0f, .maxEngineTorqueAtRPM = 4200.0f, .minEngineRPM = 800.0f, .maxEngineRPM = 6500.0f,
     .ratios = {3.55f, 2.05f, 1.39f, 1.05f, 0.85f}, .gearCount = 5,
     .finalRatio = 4.06f, .gearShiftUpRPM = 6000.0f, .gearShiftDownRPM = 3000.0f, .gearShiftingDelayS = 0.25f,
     .topSpeedKmh = 0.0f,
     .brakeTorqueNm = 1800.0f, .steerAngleDeg = 38.0f, .antiRollN = 4000.0f,
     .frontWheelDrive = true, .useGlobalBehavior = false},
    // A 5.4 m rear-wheel-drive delivery van of 2.8 t: a 2.3 l diesel of 350 N·m, six gears.
    {.name = "Van",
     .massKg = 2800.0f, .lengthM = 5.4f, .widthM = 2.0f, .heightM = 2.1f, .groundClearanceM = 0.2f,
     .wheelbaseM = 3.4f, .frontOverhangM = 0.9f, .trackM = 1.7f, .tagAxleBehindM = 0.0f,
     .comHeightM = 0.85f, .comForwardM = 0.1f, .drag = 0.02f, .angularDrag = 0.5f,
     .wheelRadiusM = 0.34f, .wheelWidthM = 0.215f,
     .springNPerM = 70000.0f, .damperNsPerM = 6000.0f, .suspensionDistanceM = 0.2f, .targetPosition = 0.4f,
     .maxEngineTorqueNm = 350.0f, .maxEngineTorqueAtRPM = 1800.0f, .minEngineRPM = 800.0f, .maxEngineRPM = 4200.0f,
     .ratios = {4.2f, 2.4f, 1.5f, 1.1f, 0.85f, 0.7f}, .gearCount = 6,
     .finalRatio = 3.9f, .gearShiftUpRPM = 3600.0f, .gearShiftDownRPM = 1800.0f, .gearShiftingDelayS = 0.3f,
     .topSpeedKmh = 0.0f,
     .brakeTorqueNm = 3500.0f, .steerAngleDeg = 36.0f, .antiRollN = 9000.0f,
     .frontWheelDrive = false, .useGlobalBehavior = false},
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

// Where the dashboard board sits: left of the cab, below the windscreen, facing back.
Vector3 DashboardAt(const VehicleFigures& f) {
  return {-f.widthM * 0.25f, f.groundClearanceM + std::min(1.25f, f.heightM * 0.45f), f.lengthM * 0.5f - 0.45f};
}

// The instrument panel in front of the driver's seat (left of the cab, facing back): a dark
// board with a rev counter and a speedometer, whose needles turn about the board's normal.
// The rev needle turns 0.05° an rpm (130° at a diesel's governed 2600 rpm), the speed
// needle a degree a km/h. The board is part of the body's mesh and the needles cast no
// shadow, so the cab costs two draws a coach in view and nothing in the shadow pass.
void AddDashboard(GameObject* root, const VehicleFigures& f, Mesh& bodyMesh) {
  const Color board{0.08f, 0.08f, 0.09f, 1.0f}, needle{1.0f, 0.45f, 0.1f, 1.0f};
  const Vector3 at = DashboardAt(f);
  GameObject* panel = Part("Dashboard", root->transform(), at);
  AppendGridBox(bodyMesh, at, Vector3(0.7f, 0.24f, 0.04f), 1.0f, board);
  bodyMesh.RecalculateNormals();
  auto* objects = panel->AddComponent<DVS_DashboardObjects>();
  for (const auto& [name, x, dial, rest] : {std::tuple{"RPMNeedle", -0.17f, &objects->rPMDial, 90.0f},
                                            std::tuple{"SpeedNeedle", 0.17f, &objects->speedDial, 135.0f}}) {
    // The pivot sits at the dial's centre, just proud of the board; the needle stands up from it.
    GameObject* pivot = Part(name, panel->transform(), Vector3(x, 0.0f, -0.025f));
    pivot->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, rest));
    AppendGridBox(*AddMesh(pivot), Vector3(0.0f, 0.04f, 0.0f), Vector3(0.008f, 0.08f, 0.004f), 1.0f, needle);
    pivot->GetComponent<MeshRenderer>()->castShadows = false;
    dial->dial = pivot;
  }
}

// How a part swings once loose: about `axis` (the joint's x) between two angles, degrees.
struct Hinge {
  Vector3 axis;
  float low, high;
};

// A part that damage can loosen and tear off: its own mesh and body, hinged at its origin
// (`origin`, vehicle space) by a joint locked until the part is hit hard enough. Its collider,
// the box it fills, is off while it hangs on the vehicle: the hull takes the hits.
template <class Build>
void AddDetachablePart(GameObject* root, std::string_view name, DVS_DetachablePart::DetachablePartType type,
                       const Vector3& origin, const PartBox& box, const Hinge& hinge, const Vector3& anchor,
                       const Vector3& torquePerSpeed, float massKg, Build build) {
  GameObject* object = Part(name, root->transform(), origin);
  build(*AddMesh(object));
  // The hull's shadow covers the part's: no draw of its own in the shadow pass.
  object->GetComponent<MeshRenderer>()->castShadows = false;
  object->GetComponent<MeshFilter>()->mesh()->RecalculateNormals();
  auto* collider = object->AddComponent<BoxCollider>();
  collider->center = box.centre - origin;
  collider->size = box.size;
  auto* part = object->AddComponent<DVS_DetachablePart>();
  part->partType = type;
  part->addTorqueAfterLoose = torquePerSpeed;
  part->SetUp();
  object->GetComponent<Rigidbody>()->SetMass(massKg);
  ConfigurableJoint* joint = object->GetComponent<ConfigurableJoint>();
  joint->anchor = anchor;
  joint->axis = hinge.axis;
  joint->secondaryAxis = std::fabs(hinge.axis.y) > 0.5f ? Vector3::forward : Vector3::up;
  joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  joint->angularXMotion = ConfigurableJointMotion::Limited;
  joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
  joint->lowAngularXLimit.limit = hinge.low;
  joint->highAngularXLimit.limit = hinge.high;
}

// The coaches' bumpers (35 kg) hang from one end once loose; their door leaves (40 kg) swing
// out on their hinges. The car's bonnet (14 kg) and boot lid (10 kg) lift from their hinges by
// the glass, the bonnet flapping harder the faster the car goes.
void AddBodyParts(GameObject* root, VehicleKind kind) {
  using Type = DVS_DetachablePart::DetachablePartType;
  if (kind == VehicleKind::SmallCar) {
    const Vector3 hood = CarHoodHinge(), trunk = CarTrunkHinge();
    AddDetachablePart(root, "Hood", Type::Hood, hood, CarHoodBox(), {Vector3::right, -45.0f, 0.0f}, Vector3::zero,
                      Vector3(-2.0f, 0.0f, 0.0f), 14.0f, [&](Mesh& m) { AppendCarHood(m, hood); });
    AddDetachablePart(root, "Trunk", Type::Trunk, trunk, CarTrunkBox(), {Vector3::right, 0.0f, 45.0f}, Vector3::zero,
                      Vector3::zero, 10.0f, [&](Mesh& m) { AppendCarTrunk(m, trunk); });
    return;
  }
  for (bool front : {true, false}) {
    const PartBox box = CoachBumper(kind, front);
    const Vector3 end(-box.size.x * 0.5f, 0.0f, 0.0f);  // it hangs from its left end
    AddDetachablePart(root, front ? "FrontBumper" : "RearBumper", front ? Type::Bumper_F : Type::Bumper_R, box.centre,
                      box, {Vector3::forward, -25.0f, 25.0f}, end, Vector3::zero, 35.0f,
                      [&](Mesh& m) { AppendCoachBumper(m, box, box.centre); });
  }
  const std::vector<DoorLeaf> leaves = CoachDoorLeaves(kind);
  for (size_t k = 0; k < leaves.size(); ++k) {
    const DoorLeaf& leaf = leaves[k];
    const PartBox& box = leaf.box;
    const Vector3 hinge = box.centre + Vector3(0.0f, 0.0f, (leaf.hingedAtRear ? -0.5f : 0.5f) * box.size.z);
    AddDetachablePart(root, Str("DoorPanel[", k, "]"), Type::Door, hinge, box,
                      {Vector3::up, leaf.hingedAtRear ? 0.0f : -70.0f, leaf.hingedAtRear ? 70.0f : 0.0f}, Vector3::zero,
                      Vector3::zero, 40.0f, [&](Mesh& m) { AppendDoorLeaf(m, box, hinge); });
  }
}

// The cab as the driver sees it (the body's walls are seen from outside only): a header
// band over the windscreen, the two front pillars and a shelf under the windscreen that the
// instrument board sits on. Part of the body's mesh, so they cost no draw.
void AddCab(const VehicleFigures& f, Mesh& bodyMesh) {
  const Color trim{0.16f, 0.16f, 0.17f, 1.0f}, pillar{0.22f, 0.22f, 0.24f, 1.0f}, shelf{0.34f, 0.34f, 0.36f, 1.0f};
  const Vector3 board = DashboardAt(f);
  const float top = f.groundClearanceM + f.heightM, front = f.lengthM * 0.5f;
  const float inner = f.widthM - 0.1f;
  AppendGridBox(bodyMesh, Vector3(0.0f, top - 0.45f, front - 0.1f), Vector3(inner, 0.8f, 0.1f), 1.0f, trim);
  const float pillarHeight = top - 0.85f - (board.y - 0.15f);
  for (float side : {-1.0f, 1.0f}) {
    AppendGridBox(bodyMesh, Vector3(side * (inner * 0.5f - 0.07f), board.y - 0.15f + pillarHeight * 0.5f, front - 0.12f),
                  Vector3(0.12f, pillarHeight, 0.12f), 1.0f, pillar);
  }
  AppendGridBox(bodyMesh, Vector3(0.0f, board.y - 0.27f, front - 0.35f), Vector3(inner, 0.3f, 0.55f), 1.0f, shelf);
  bodyMesh.RecalculateNormals();
}

// The driver's eyes (the hood camera, 1.1 m behind the instrument board and 0.2 m above it, so
// the board shows in the lower third of the view, above the driving screen's cluster) and a wheel camera low on the left, behind the front wheel,
// looking ahead along the side.
void AddCameraAnchors(GameObject* root, const VehicleFigures& f, VehicleKind kind) {
  const bool car = kind == VehicleKind::SmallCar;
  const Vector3 board = DashboardAt(f);
  const Vector3 eyes = car ? Vector3(-f.widthM * 0.21f, f.groundClearanceM + f.heightM * 0.8f, 0.0f)
                           : Vector3(board.x, board.y + 0.2f, board.z - 1.1f);
  Part("HoodCamera", root->transform(), eyes)->AddComponent<DVS_HoodCamera>();
  const float frontAxle = f.lengthM * 0.5f - f.frontOverhangM;
  GameObject* wheel = Part("WheelCamera", root->transform(),
                           Vector3(-(f.widthM * 0.5f + 0.25f), f.wheelRadiusM + 0.1f, frontAxle - f.wheelRadiusM - 0.9f));
  wheel->transform()->SetLocalEulerAngles(Vector3(2.0f, 4.0f, 0.0f));
  wheel->AddComponent<DVS_WheelCamera>();
}

// One mirror: a black housing of `size` (part of the body's mesh) at `at`, its glass facing
// the driver (a quad across the picture, u from the driver's left), and behind the glass a
// camera looking back, turned by `turn`, off until the coach is the player's, whose mirrored
// picture (of `picturePath`'s size) the glass shows.
void AddMirror(GameObject* root, Mesh& bodyMesh, std::string_view name, const Vector3& at, const Vector3& size,
               const Vector3& turn, float fieldOfView, std::string_view picturePath) {
  const Color housing{0.06f, 0.06f, 0.07f, 1.0f};
  AppendGridBox(bodyMesh, at, size, 1.0f, housing);
  GameObject* glass = Part(Str(name, "Glass"), root->transform(), at + Vector3(0.0f, 0.0f, -size.z * 0.5f - 0.005f));
  Mesh* quad = AddMesh(glass);
  const float hw = size.x * 0.45f, hh = size.y * 0.45f;
  quad->vertices = {{-hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, hh, 0.0f}, {hw, -hh, 0.0f}};
  quad->normals.assign(4, Vector3(0.0f, 0.0f, -1.0f));
  quad->uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
  quad->triangles = {0, 1, 2, 0, 2, 3};
  quad->RecalculateBounds();
  auto* glassRenderer = glass->GetComponent<MeshRenderer>();
  glassRenderer->sharedMaterial = Resources::Load<Material>(kMirrorGlassPath);
  glassRenderer->castShadows = false;
  glassRenderer->receiveShadows = false;

  GameObject* eye = Part(name, root->transform(), at + Vector3(0.0f, 0.0f, -size.z * 0.5f - 0.05f));
  eye->transform()->SetLocalEulerAngles(turn);
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = fieldOfView;
  camera->nearClipPlane = 0.1f;
  // A mirror's small picture shows nothing past 80 m a driver could use, and what lies beyond
  // would be drawn again for every mirror.
  camera->farClipPlane = 80.0f;
  camera->targetTexture = Resources::Load<RenderTexture>(picturePath);
  camera->SetEnabled(false);
  eye->AddComponent<DVS_Mirror>()->glass = glassRenderer;
}

// The two outside mirrors at the front corners on arms from the body, each looking back along
// its side, and the rear-view mirror under the windscreen's header, looking back down the
// coach and out through its rear (the body's walls are not seen from inside).
void AddMirrors(GameObject* root, const VehicleFigures& f, Mesh& bodyMesh) {
  const Color housing{0.06f, 0.06f, 0.07f, 1.0f};
  const float front = f.lengthM * 0.5f, y = DashboardAt(f).y + 0.55f;
  constexpr float kReach = 0.24f;
  const Vector3 outside(0.3f, 0.5f, 0.06f);
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 at(side * (f.widthM * 0.5f + kReach), y, front + 0.2f);
    AppendGridBox(bodyMesh, Vector3(side * (f.widthM * 0.5f + kReach * 0.5f), y + outside.y * 0.5f + 0.04f, front + 0.08f),
                  Vector3(kReach + 0.05f, 0.05f, 0.3f), 1.0f, housing);
    AddMirror(root, bodyMesh, side < 0.0f ? "LeftMirror" : "RightMirror", at, outside,
              Vector3(4.0f, 180.0f - side * 5.0f, 0.0f), 32.0f, kMirrorPicturePath);
  }
  const float headerBottom = f.groundClearanceM + f.heightM - 0.85f;
  AddMirror(root, bodyMesh, "RearViewMirror", Vector3(-0.4f, headerBottom - 0.1f, front - 0.25f), Vector3(0.45f, 0.14f, 0.04f),
            Vector3(1.0f, 180.0f, 0.0f), 14.0f, kRearViewPicturePath);
  bodyMesh.RecalculateNormals();
}

// The small car's two door mirrors: on short arms from the body just ahead of its doors, just
// above the belt beside the windscreen's pillars, each looking back along its side. The
// belt and the pillar's foot are the car body's (content/vehicle/VehicleMeshes.cpp).
void AddCarMirrors(GameObject* root, const VehicleFigures& f, Mesh& bodyMesh) {
  const Color housing{0.06f, 0.06f, 0.07f, 1.0f};
  constexpr float kBeltAboveGround = 0.68f, kPillarFoot = 0.7f, kReach = 0.12f;
  const float belt = f.groundClearanceM + kBeltAboveGround, z = kPillarFoot + 0.05f;
  const Vector3 glass(0.2f, 0.13f, 0.05f);
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 at(side * (f.widthM * 0.5f + kReach + glass.x * 0.35f), belt + 0.13f, z);
    AppendGridBox(bodyMesh, Vector3(side * (f.widthM * 0.5f + kReach * 0.5f), belt + 0.06f, z + 0.02f),
                  Vector3(kReach + 0.04f, 0.04f, 0.08f), 1.0f, housing);
    AddMirror(root, bodyMesh, side < 0.0f ? "LeftMirror" : "RightMirror", at, glass,
              Vector3(3.0f, 180.0f - side * 6.0f, 0.0f), 32.0f, kMirrorPicturePath);
  }
  bodyMesh.RecalculateNormals();
}

// Gear ratios with their top speeds (the controller keeps these up to date from the gearing)
// and the speed from which the next gear may be taken: 80 % of the gear's top speed, which
// leaves the engine below the up-shift speed after a down-shift (no hunting).
std::vector<DVS_CarControllerV4::Gear> MakeGears(const VehicleFigures& f) {
  const float last = f.ratios[f.gearCount - 1];
  const float maxspeed = drivetrain::TopSpeedKmh(f.wheelRadiusM, f.maxEngineRPM, last, f.finalRatio);
  std::vector<DVS_CarControllerV4::Gear> gears(static_cast<size_t>(f.gearCount));
  for (int i = 0; i < f.gearCount; ++i) {
    DVS_CarControllerV4::Gear& gear = gears[static_cast<size_t>(i)];
    gear.maxRatio = f.ratios[i];
    gear.maxSpeed = drivetrain::GearTopSpeedKmh(last, maxspeed, f.ratios[i]);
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
  body->SetMass(f.massKg);
  body->SetDrag(f.drag);
  body->SetAngularDrag(f.angularDrag);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  const Vector3 bodyCentre(0.0f, f.groundClearanceM + f.heightM * 0.5f, 0.0f);
  auto* hull = root->AddComponent<BoxCollider>();
  hull->center = bodyCentre;
  hull->size = Vector3(f.widthM, f.heightM, f.lengthM);

  GameObject* shell = Part("Body", t, Vector3::zero);
  Mesh* mesh = AddMesh(shell);
  AppendVehicleBody(*mesh, kind);  // livery, windows, doors, lamps and arches in vertex colours
  mesh->RecalculateNormals();
  GameObject* paintwork = nullptr;
  if (kind != VehicleKind::SmallCar) {
    // The livery's panels draw through a paint material a paint job recolours.
    paintwork = Part("Paintwork", shell->transform(), Vector3::zero);
    SplitPaintwork(*mesh, *AddMesh(paintwork), CoachLivery(kind));
  }

  GameObject* com = Part("COM", t, Vector3(0.0f, f.comHeightM, f.comForwardM));
  body->SetCenterOfMass(com->transform()->localPosition());

  // Axles and the static load on each wheel (the weight shared about the centre of mass).
  const float frontZ = f.lengthM * 0.5f - f.frontOverhangM;
  const float driveZ = frontZ - f.wheelbaseM;
  std::vector<Axle> axles;
  if (f.tagAxleBehindM > 0.0f) {
    // Drive and tag axle share the rear load as one bogie about its middle.
    const float bogieZ = driveZ - f.tagAxleBehindM * 0.5f;
    const float frontShare = (f.comForwardM - bogieZ) / (frontZ - bogieZ);
    const float weight = f.massKg * kGravity;
    axles = {{"FrontLeftWheel", "FrontRightWheel", frontZ, weight * frontShare * 0.5f},
             {"RearLeftWheel", "RearRightWheel", driveZ, weight * (1.0f - frontShare) * 0.25f},
             {"TagLeftWheel", "TagRightWheel", driveZ - f.tagAxleBehindM, weight * (1.0f - frontShare) * 0.25f}};
  } else {
    const float frontShare = (f.comForwardM - driveZ) / f.wheelbaseM;
    const float weight = f.massKg * kGravity;
    axles = {{"FrontLeftWheel", "FrontRightWheel", frontZ, weight * frontShare * 0.5f},
             {"RearLeftWheel", "RearRightWheel", driveZ, weight * (1.0f - frontShare) * 0.5f}};
  }

  // Wheel models, at rest height; the colliders are made from them.
  GameObject* models = Part("Wheel Models", t, Vector3::zero);
  std::vector<Transform*> wheelModels;
  for (const Axle& axle : axles) {
    for (float side : {-1.0f, 1.0f}) {
      GameObject* wheel = Part(side < 0.0f ? axle.left : axle.right, models->transform(),
                               Vector3(side * f.trackM * 0.5f, f.wheelRadiusM, axle.z));
      AppendWheel(*AddMesh(wheel), f.wheelRadiusM, f.wheelWidthM, 24, kTyre, kRim);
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
  const float ackermanReference = f.wheelbaseM / std::tan(1.0f / f.wheelbaseM);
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
      collider->radius = f.wheelRadiusM;
      collider->suspensionDistance = f.suspensionDistanceM;
      collider->suspensionSpring.spring = f.springNPerM;
      collider->suspensionSpring.damper = f.damperNsPerM;
      collider->suspensionSpring.targetPosition = f.targetPosition;
      collider->forceAppPointDistance = f.wheelRadiusM * 0.5f;
      collider->mass = kind == VehicleKind::SmallCar ? 15.0f : kind == VehicleKind::Van ? 25.0f : 90.0f;
      const float restCompression = f.targetPosition * f.suspensionDistanceM + axle.load / f.springNPerM;
      collider->center = Vector3(0.0f, f.suspensionDistanceM - restCompression, 0.0f);
      wheel->wheelWidth = f.wheelWidthM;
      wheel->ackermanWheelBase = f.wheelbaseM;
      wheel->ackermanTrackWidth = f.trackM;
      wheel->ackermanSteerReference = ackermanReference;
      if (index >= 4) {  // the tag axle brakes with the drive axle; the roles of the four named wheels come from their places
        wheel->canBrake = true;
        wheel->brakingMultiplier = 0.75f;
        wheel->canHandbrake = true;
      }
    }
  }

  AddLamps(root, kind, f);
  AddExhaust(root, kind, f);
  if (kind != VehicleKind::SmallCar) {
    AddDashboard(root, f, *mesh);
    AddCab(f, *mesh);
    AddMirrors(root, f, *mesh);
  } else {
    AddCarMirrors(root, f, *mesh);
  }
  AddCameraAnchors(root, f, kind);
  // Every vehicle built here, traffic included, trims its costly parts by distance.
  root->AddComponent<DVS_LOD>();
  if (paintwork) AddCustomizer(root, f, paintwork, CoachLivery(kind));
  AddBodyParts(root, kind);
  if (static_cast<int>(kind) < kGarageCoachCount) {
    // A coach's front is 2.5 m across: a hit crumples more of it than a car's wing, and reaches
    // the bumper and lamps below the middle of the face it meets.
    controller->damage.damageRadius = 1.4f;
    controller->damage.partDamageRadius = 1.5f;
    controller->damage.lightDamageRadius = 1.5f;
  }

  // Drivetrain, brakes and steering.
  controller->wheelTypeChoise = f.frontWheelDrive ? DVS_CarControllerV4::WheelType::FWD : DVS_CarControllerV4::WheelType::RWD;
  controller->overrideBehavior = !f.useGlobalBehavior;
  controller->maxEngineTorque = f.maxEngineTorqueNm;
  controller->maxEngineTorqueAtRPM = f.maxEngineTorqueAtRPM;
  controller->minEngineRPM = f.minEngineRPM;
  controller->maxEngineRPM = f.maxEngineRPM;
  controller->totalGears = f.gearCount;
  controller->gears = MakeGears(f);
  controller->finalRatio = f.finalRatio;
  controller->gearShiftUpRPM = f.gearShiftUpRPM;
  controller->gearShiftDownRPM = f.gearShiftDownRPM;
  controller->gearShiftingDelay = f.gearShiftingDelayS;
  controller->limitMaxSpeed = f.topSpeedKmh > 0.0f;
  controller->limitMaxSpeedAt = f.topSpeedKmh > 0.0f ? f.topSpeedKmh : 400.0f;
  controller->brakeTorque = f.brakeTorqueNm;
  controller->steerAngle = f.steerAngleDeg;
  controller->antiRollFrontHorizontal = f.antiRollN;
  controller->antiRollRearHorizontal = f.antiRollN;
  controller->downForce = 0.0f;
  if (kind == VehicleKind::SmallCar || kind == VehicleKind::Van) {
    const float lock = f.steerAngleDeg;
    controller->steerAngleCurve = AnimationCurve{{0.0f, lock}, {60.0f, lock * 0.53f}, {120.0f, lock * 0.26f}, {200.0f, lock * 0.16f}};
    controller->engineInertia = 0.15f;
    controller->clutchInertia = 0.25f;
    controller->fuelTankCapacity = controller->fuelTank = kind == VehicleKind::Van ? 75.0f : 45.0f;
  } else {
    // A governed diesel unloaded falls from its governed speed to idle in about 2 s (the
    // smoothing restarts every step, so the fall takes far longer than this time); coaches
    // carry a few hundred litres.
    controller->engineInertia = 0.15f;
    controller->clutchInertia = 0.4f;
    controller->fuelTankCapacity = controller->fuelTank = kind == VehicleKind::CityBus ? 250.0f : 400.0f;
  }
  // After the engine figures: the loops' pitch follows the engine speed against the recorded one.
  ApplyEngineSounds(*controller, kind == VehicleKind::SmallCar || kind == VehicleKind::Van ? EngineVoice::SmallPetrol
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
