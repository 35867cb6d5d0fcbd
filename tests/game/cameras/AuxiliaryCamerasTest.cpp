// The views beside the chase camera: the driver's seat and wheel anchors, the roadside and
// cinematic cameras the rig hangs from, the whole six-view cycle, and the two menu orbit
// cameras (the showroom's and the car selection's).

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/FieldAccess.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "game/cameras/DVS_Camera.h"
#include "game/cameras/DVS_CameraCarSelection.h"
#include "game/cameras/DVS_CinematicCamera.h"
#include "game/cameras/DVS_FOVForCinematicCamera.h"
#include "game/cameras/DVS_FixedCamera.h"
#include "game/cameras/DVS_HoodCamera.h"
#include "game/cameras/DVS_ShowroomCamera.h"
#include "game/cameras/DVS_UI_ShowroomCameraDrag.h"
#include "game/cameras/DVS_WheelCamera.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using Mode = DVS_Camera::CameraMode;
using testing::TestVehicle;
using testing::VehicleTest;

// Reads a field by the name it is listed under in VisitFields, which lets a test see values
// without a public member. A wrong name fails the test and yields 0 instead of reading an empty
// result. Booleans come back as numbers too, with 0 for false.
double ReadNumber(Component& component, std::string_view name) {
  auto reading = ReadField([&](FieldVisitor& v) { component.VisitFields(v); }, name);
  EXPECT_TRUE(reading.has_value()) << name;
  return reading ? reading->number : 0.0;
}

// Only the movement since the last event is filled in; the rest keeps its defaults.
PointerEventData Drag(float dx, float dy) {
  PointerEventData pointer;
  pointer.delta = Vector2(dx, dy);
  return pointer;
}

class AuxiliaryCamerasTest : public VehicleTest {
 protected:
  // The rig is set up before any vehicle exists, so the tests' vehicles come to a rig that is
  // already waiting.
  AuxiliaryCamerasTest() {
    Ground(Material(content::kAsphaltMaterialPath));
    manager = DVS_Core::GetSceneManager();
    rig = GameObject::Create("Player Camera")->AddComponent<DVS_Camera>();
    rig->SetUpRig();
    rig->TPSAutoFocus = false;
  }

  // A standing vehicle with a hood anchor at the driver's eyes and a wheel anchor by its
  // front left wheel, announced to the scene manager.
  TestVehicle Anchored(float yaw = 0.0f) {
    TestVehicle v = Vehicle({0.0f, figures.restHeight(), 0.0f});
    // Turned before the anchors are hung on it. Their places are local to the vehicle, so they
    // hold for any yaw.
    v.body->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    hood = Anchor<DVS_HoodCamera>(v, "HoodCamera", kHoodAt);
    wheel = Anchor<DVS_WheelCamera>(v, "WheelCamera", kWheelAt);
    Steps(1);
    return v;
  }

  // The position is in the vehicle's own space, and it is set before the component is added.
  template <class T>
  static T* Anchor(const TestVehicle& v, const char* name, const Vector3& at) {
    GameObject* object = GameObject::Create(name, v.object->transform());
    object->transform()->SetLocalPosition(at);
    return object->AddComponent<T>();
  }

  Transform* View() const { return rig->actualCamera->transform(); }

  // Negative x is the vehicle's left and positive z its front.
  static constexpr Vector3 kHoodAt{-0.4f, 1.2f, 1.0f};
  static constexpr Vector3 kWheelAt{-1.2f, 0.4f, 0.5f};
  DVS_SceneManager* manager = nullptr;
  DVS_Camera* rig = nullptr;
  // Both stay null until Anchored, or a test itself, sets them.
  DVS_HoodCamera* hood = nullptr;
  DVS_WheelCamera* wheel = nullptr;
};

// ---------------------------------------------------------------- the cycle

TEST_F(AuxiliaryCamerasTest, TheCycleVisitsAllSixViewsInOrderAndHangsTheRigOnEachOnesAnchor) {
  // The top view takes part only when switched on. Occlusion is off because a blocked view can
  // drop back to TPS by itself, which would break the order.
  rig->useTopCameraMode = true;
  rig->useOcclusion = false;
  TestVehicle v = Anchored();
  struct Step {
    Mode mode;
    const char* parent;  // the rig's parent's name, "" at the scene root (it follows the vehicle's anchors)
  } steps[] = {
      {Mode::FPS, ""}, {Mode::WHEEL, ""}, {Mode::FIXED, "DVS_FixedCamera"},
      {Mode::CINEMATIC, "Pivot"}, {Mode::TOP, ""},           {Mode::TPS, ""},
  };
  // The rig starts in TPS, so the first change gives FPS and the sixth comes back to TPS.
  for (const Step& step : steps) {
    rig->ChangeCamera();
    Steps(1);
    SCOPED_TRACE(kCameraModeNames[static_cast<int>(step.mode)]);
    EXPECT_EQ(rig->cameraMode, step.mode);
    const Transform* parent = rig->transform()->parent();
    // A rig at the scene root has no parent, which is turned into an empty name to match the "" in
    // the table.
    EXPECT_EQ(parent ? std::string_view(parent->gameObject()->name()) : std::string_view(), step.parent);
    EXPECT_EQ(DVS_FixedCamera::Instance()->canTrackNow, step.mode == Mode::FIXED);
  }
  // The rig has hung from the pivot and left it again; the pivot itself must stay with its own
  // camera.
  EXPECT_EQ(DVS_CinematicCamera::Instance()->pivot->transform()->parent(),
            DVS_CinematicCamera::Instance()->transform());
  (void)v;
}

TEST_F(AuxiliaryCamerasTest, AfterTheWheelViewFallsBackWhenOccludedTheNextChangeGoesToTheRoadside) {
  TestVehicle v = Anchored();
  rig->ChangeCamera();  // FPS
  rig->ChangeCamera();  // WHEEL
  Steps(1);
  ASSERT_EQ(rig->cameraMode, Mode::WHEEL);
  // A wall between the point over the vehicle and the wheel anchor.
  GameObject* wall = GameObject::Create("Wall");
  // The wall is 0.1 m thick at x = -1.0, just inside the wheel anchor at -1.2, and spans 0.7 to
  // 1.7 m in height, so the line coming down to the anchor crosses it.
  wall->transform()->SetPosition(v.object->transform()->position() + Vector3(-1.0f, 1.2f, 0.5f));
  wall->AddComponent<BoxCollider>()->size = Vector3(0.1f, 1.0f, 3.0f);
  Run(0.1f);
  EXPECT_EQ(rig->cameraMode, Mode::TPS);
  EXPECT_EQ(rig->transform()->parent(), nullptr);
  rig->ChangeCamera();
  // The cycle goes on from the wheel view that was lost. Counting from TPS would give FPS here and
  // lead straight back to the blocked view.
  EXPECT_EQ(rig->cameraMode, Mode::FIXED);
}

// ---------------------------------------------------------------- driver's seat

TEST_F(AuxiliaryCamerasTest, TheDriversSeatViewSitsAtTheHoodAnchorAndTurnsWithTheVehicle) {
  // The yaw makes the rotation check mean something: a view that ignored the vehicle would be 30
  // degrees off.
  TestVehicle v = Anchored(30.0f);
  rig->ChangeCamera();
  Run(0.5f);
  ASSERT_EQ(rig->cameraMode, Mode::FPS);
  const Transform* car = v.object->transform();
  const Vector3 seat = car->TransformPoint(kHoodAt);
  EXPECT_LT((View()->position() - seat).magnitude(), 0.01f);
  EXPECT_LT(Quaternion::Angle(View()->rotation(), car->rotation()), 0.5f);
  EXPECT_NEAR(rig->actualCamera->fieldOfView, rig->hoodCameraFOV, 1.0f);
  // A drag looks round from the seat.
  rig->OrbitByAxes(3.0f, 0.0f);
  Steps(1);
  // An orbit input of 3 turns the view by 30 degrees relative to the car. DeltaAngle takes the
  // shorter way round, so a wrap at 360 does no harm.
  EXPECT_NEAR(Mathf::DeltaAngle(car->eulerAngles().y, View()->eulerAngles().y), 30.0f, 0.5f);

  // The vehicle is switched off, then destroyed: the rig stays where it was, not lost with it.
  const Vector3 last = View()->position();
  // Switching off and destroying are checked apart. The view must outlive both, so the rig's
  // camera may not go inactive or be destroyed with the vehicle.
  v.object->SetActive(false);
  Run(0.1f);
  EXPECT_TRUE(rig->actualCamera->isActiveAndEnabled());
  v.object->SetActive(true);
  Object::Destroy(v.object);
  Run(0.1f);
  EXPECT_TRUE(rig->actualCamera->isActiveAndEnabled());
  EXPECT_LT((View()->position() - last).magnitude(), 0.01f);
}

TEST_F(AuxiliaryCamerasTest, AHoodCameraJointIsTiedToItsVehicleAndWithoutOneLosesJointAndBodyWithOneError) {
  TestVehicle v = Vehicle({0.0f, figures.restHeight(), 0.0f});
  GameObject* head = GameObject::Create("Head", v.object->transform());
  // The head is put together while inactive, so the body and joint are already there when the hood
  // camera first wakes and looks for them.
  head->SetActive(false);
  head->AddComponent<Rigidbody>();
  auto* joint = head->AddComponent<ConfigurableJoint>();
  head->AddComponent<DVS_HoodCamera>();
  head->SetActive(true);
  EXPECT_EQ(joint->connectedBody.get(), v.body);

  // The same head under a plain object: there is no vehicle above it whose body the joint could
  // use. The error names this parent.
  GameObject* loose = GameObject::Create("Loose Coach");
  GameObject* lonely = GameObject::Create("Head", loose->transform());
  lonely->SetActive(false);
  lonely->AddComponent<Rigidbody>();
  lonely->AddComponent<ConfigurableJoint>();
  lonely->AddComponent<DVS_HoodCamera>();
  lonely->SetActive(true);
  // Counted rather than searched for, since the message must appear once and not be repeated.
  int errors = 0;
  for (const LogEntry& entry : log.sink().entries()) {
    errors += entry.message == "Hood camera of the Loose Coach has a ConfigurableJoint but no connected body! "
                               "Disabling the rigidbody and joint on this camera."
                  ? 1
                  : 0;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(lonely->GetComponent<ConfigurableJoint>(), nullptr);
  EXPECT_EQ(lonely->GetComponent<Rigidbody>(), nullptr);

  // Entering FPS steps the anchor's body once without interpolation.
  hood = head->GetComponent<DVS_HoodCamera>();
  // The first step after the call runs with interpolation off and the second has it back on, so
  // the two checks need exactly one step each.
  hood->StartResetInterpolation();
  Steps(1);
  EXPECT_EQ(head->GetComponent<Rigidbody>()->interpolation(), RigidbodyInterpolation::None);
  Steps(1);
  EXPECT_EQ(head->GetComponent<Rigidbody>()->interpolation(), RigidbodyInterpolation::Interpolate);
}

// ---------------------------------------------------------------- roadside

TEST_F(AuxiliaryCamerasTest, TheRoadsideFieldOfViewJumpsAtATenthOfItsDistanceThenNarrowsWithDistance) {
  TestVehicle v = Anchored();
  // With the hood and wheel views off, a single change from TPS lands on the roadside camera.
  rig->useHoodCameraMode = rig->useWheelCameraMode = false;
  rig->ChangeCamera();
  Steps(1);
  ASSERT_EQ(rig->cameraMode, Mode::FIXED);
  DVS_FixedCamera* fixed = DVS_FixedCamera::Instance();
  const Vector3 car = v.object->transform()->position();
  // The angle goes from a base towards 20 by 1.5 x distance / 50, capped at 1. The base is 70
  // within 5 m and 60 beyond. At 4.9 m the share is 0.147, so 70 - 50 x 0.147 = 62.65; at 5.1 m it
  // is 0.153, so 60 - 40 x 0.153 = 53.88. At 30 m it is 0.9, which gives 24.
  struct Case {
    float distance;
    float fieldOfView;
  } cases[] = {
      {4.9f, 70.0f + (20.0f - 70.0f) * 1.5f * 4.9f / 50.0f},  // 62.65: the close base
      {5.1f, 60.0f + (20.0f - 60.0f) * 1.5f * 5.1f / 50.0f},  // 53.88: the far base
      {30.0f, 60.0f + (20.0f - 60.0f) * 0.9f},
      {40.0f, 20.0f},  // 1.5 x 40 / 50 is past 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    fixed->transform()->SetPosition(car + Vector3(0.0f, 0.0f, c.distance));
    Steps(1);
    // Compares the angle the rig aims for, not the one its camera has at the moment.
    EXPECT_NEAR(rig->TargetFieldOfView(), c.fieldOfView, 0.2f);
  }
}

TEST_F(AuxiliaryCamerasTest, TheRoadsideCameraWaitsAheadOrAtAWallAndJumpsOnceTheVehicleIsPast) {
  TestVehicle v = Anchored();
  rig->useHoodCameraMode = rig->useWheelCameraMode = false;
  rig->useOcclusion = false;
  rig->ChangeCamera();
  Steps(1);
  DVS_FixedCamera* fixed = DVS_FixedCamera::Instance();
  const Vector3 car = v.object->transform()->position();

  // Open road: about 0.9 x 50 m ahead, 5 m back towards the vehicle, looking at it.
  fixed->ChangePosition();
  const Vector3 open = fixed->transform()->position() - car;
  // 0.9 x 50 = 45 m ahead, less the 5 m step back, leaves 40.
  EXPECT_NEAR(Vector3(open.x, 0.0f, open.z).magnitude(), 40.0f, 1.0f);
  EXPECT_GT(open.z, 35.0f);
  EXPECT_GT(Vector3::Dot(fixed->transform()->forward(), (car - fixed->transform()->position()).normalized()), 0.99f);

  // A wall 12 m ahead: at the wall, raised 0.5 to 2.5 m over the ray's 3 m, then 5 m nearer.
  GameObject* wall = GameObject::Create("Wall");
  // Centred at 12.5 m and 1 m deep, the wall has its near face at 12 m.
  wall->transform()->SetPosition(car + Vector3(0.0f, 2.0f, 12.5f));
  wall->AddComponent<BoxCollider>()->size = Vector3(40.0f, 8.0f, 1.0f);
  // The raise may fall anywhere in its range, so the position is taken several times and held to
  // bounds instead of one value.
  for (int i = 0; i < 5; ++i) {
    fixed->ChangePosition();
    const Vector3 at = fixed->transform()->position() - car;
    EXPECT_GT(at.z, 12.0f - 5.0f - 0.3f);
    // The 5 m step slopes down, so it covers somewhat less than 5 m along the ground; 0.85 of it
    // is the least allowed here.
    EXPECT_LT(at.z, 12.0f - 5.0f * 0.85f);
    // 0.5 to 2.5 m over the ray's 3 m, less the drop of the 5 m step down towards the vehicle.
    EXPECT_GT(at.y, 3.5f - 5.0f * 3.5f / 12.0f);
    EXPECT_LT(at.y, 5.5f);
  }

  // The vehicle drives off past the camera's 50 m: next frame the camera jumps ahead of it.
  Object::Destroy(wall);
  // The camera stands about 7 m ahead of the old place, so moving the vehicle back 90 m leaves it
  // some 97 m away, well past 50. The wall is gone, so the new place is again the open-road one,
  // about 40 m off.
  manager->Transport(v.controller, car + Vector3(0.0f, 0.0f, -90.0f), v.object->transform()->rotation());
  Steps(2);
  const Vector3 again = fixed->transform()->position() - v.object->transform()->position();
  EXPECT_LT(Vector3(again.x, 0.0f, again.z).magnitude(), 41.0f);
}

// ---------------------------------------------------------------- cinematic

TEST_F(AuxiliaryCamerasTest, TheCinematicCameraSwingsRoundToFaceTheVehicleFromTenMetresAheadAtItsFieldOfView) {
  TestVehicle v = Anchored(90.0f);
  GameObject* set = GameObject::Create("DVS_CinematicCamera");
  auto* cinematic = set->AddComponent<DVS_CinematicCamera>();
  // The pivot has to exist before the field-of-view component can be put on it.
  cinematic->EnsurePivot();
  cinematic->pivot->AddComponent<DVS_FOVForCinematicCamera>()->FOV = 35.0f;
  // The camera made here must be the one the rig uses, which the Instance() check below confirms.
  rig->SetCameraMode(Mode::CINEMATIC);
  Run(4.0f);
  ASSERT_EQ(rig->cameraMode, Mode::CINEMATIC);
  EXPECT_EQ(DVS_CinematicCamera::Instance(), cinematic);
  const Transform* car = v.object->transform();
  const Vector3 toCar = car->position() - View()->position();
  EXPECT_NEAR(toCar.magnitude(), DVS_CinematicCamera::kDistance, 0.05f);
  // toCar runs from the camera to the vehicle, so its opposite points from the vehicle to the
  // camera; along the vehicle's forward means the camera is in front.
  EXPECT_GT(Vector3::Dot(car->forward(), -toCar.normalized()), 0.99f) << "ahead of the vehicle";
  EXPECT_GT(Vector3::Dot(View()->forward(), toCar.normalized()), 0.99f) << "facing it";
  EXPECT_NEAR(cinematic->targetFOV, 35.0f, 1e-4f);
  EXPECT_NEAR(rig->actualCamera->fieldOfView, 35.0f, 0.5f);
}

// ---------------------------------------------------------------- menu orbits

TEST_F(AuxiliaryCamerasTest, TheShowroomCameraCirclesAndFollowsDragsSmoothlyWhileTheGameIsPaused) {
  GameObject* stand = GameObject::Create("Stand");
  stand->transform()->SetPosition(Vector3(2.0f, 1.0f, 0.0f));
  GameObject* eye = GameObject::Create("Showroom");
  auto* showroom = eye->AddComponent<DVS_ShowroomCamera>();
  showroom->target = stand->transform();
  showroom->orbitY = 20.0f;
  GameObject* area = GameObject::Create("Drag Area");
  auto* drag = area->AddComponent<DVS_UI_ShowroomCameraDrag>();
  Run(3.0f);
  // Worked out anew at each call from the present orbit angles, so it is the place the eye is
  // heading for, not where it stood when the lambda was made.
  const auto wanted = [&] {
    return stand->transform()->position() +
           Quaternion::Euler(showroom->orbitY, showroom->orbitX, 0.0f) * Vector3(0.0f, 0.0f, -showroom->distance);
  };
  EXPECT_NEAR(showroom->orbitX, 15.0f, 0.2f);  // 5 degrees a second on its own
  EXPECT_LT((eye->transform()->position() - wanted()).magnitude(), 0.2f);

  // Paused: its own turning stops, but a drag still swings it, eased over real time.
  Time::SetTimeScale(0.0f);
  // A drag of 100 across adds 20 degrees, and -50 down adds 10, so pitch goes the opposite way to
  // the pointer: 20 + 10 = 30.
  PointerEventData pointer = Drag(100.0f, -50.0f);
  drag->OnDrag(pointer);
  EXPECT_NEAR(showroom->orbitX, 15.0f + 20.0f, 0.2f);
  EXPECT_NEAR(showroom->orbitY, 30.0f, 1e-3f);
  // Measured before any step, when the angles have already moved but the eye has not, so this is
  // the whole gap.
  const float before = (eye->transform()->position() - wanted()).magnitude();
  Steps(3);
  const float during = (eye->transform()->position() - wanted()).magnitude();
  EXPECT_LT(during, before * 0.7f);
  EXPECT_GT(during, 0.05f) << "eased, not jumped";
  Steps(60);
  EXPECT_LT((eye->transform()->position() - wanted()).magnitude(), 0.05f);
  // Still 35 after more than sixty paused steps: only the easing runs on, not the turning by
  // itself.
  EXPECT_NEAR(showroom->orbitX, 35.0f, 0.2f);

  // Pitch stays within its limits.
  pointer = Drag(0.0f, -1000.0f);
  drag->OnDrag(pointer);
  Steps(1);
  EXPECT_FLOAT_EQ(showroom->orbitY, showroom->maxY);
  // The time scale is global, so it has to be put back for the tests that run after this one.
  Time::SetTimeScale(1.0f);
}

TEST_F(AuxiliaryCamerasTest, TheCarSelectionCameraStopsTurningOnADragAndTurnsAgainASecondLater) {
  GameObject* car = GameObject::Create("Car");
  GameObject* eye = GameObject::Create("Selection");
  // Set before the component is added, because the camera takes its starting angles from the
  // transform. The pitch must be read as -10, not as the equal angle 350.
  eye->transform()->SetRotation(Quaternion::Euler(-10.0f, 40.0f, 0.0f));
  auto* selection = eye->AddComponent<DVS_CameraCarSelection>();
  selection->target = car->transform();
  Steps(1);
  EXPECT_NEAR(ReadNumber(*selection, "pitch"), -10.0f, 0.01f);  // looking up a little, as placed
  const auto yaw = [&] { return ReadNumber(*selection, "yaw"); };
  double last = yaw();
  Run(0.5f);
  // Half of xSpeed is 125 degrees a second, so half a second turns it by 62.5.
  EXPECT_NEAR(yaw() - last, 125.0f * 0.5f, 1.0f);  // half of xSpeed a second

  PointerEventData pointer = Drag(10.0f, 0.0f);
  selection->OrbitByDrag(pointer);
  EXPECT_FALSE(ReadNumber(*selection, "autoRotate"));
  last = yaw();
  Run(0.9f);
  // An exact match is right here: with the turning stopped nothing is added to the yaw.
  EXPECT_EQ(yaw(), last) << "still, within the second after the drag";
  // 0.9 + 0.2 = 1.1 seconds since the drag, just past the one-second pause.
  Run(0.2f);
  EXPECT_GT(yaw(), last);
  // Turning and dragging change only the angles; the eye stays at the set distance from its
  // target.
  EXPECT_NEAR((eye->transform()->position() - car->transform()->position()).magnitude(), selection->distance, 1e-3f);
}

}  // namespace
}  // namespace cw
