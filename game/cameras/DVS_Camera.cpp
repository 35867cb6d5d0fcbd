/*
 * Drives the player's camera rig, which carries a pivot for shake and distance and, below that,
 * the drawing camera. FixedUpdate measures the vehicle's acceleration and tests whether the view
 * is blocked, Update smooths the acceleration and eases the field of view, and LateUpdate places
 * the rig for the current mode. Modes change by writing cameraMode: LateUpdate compares it with
 * lastCameraMode and lets ApplyCameraMode prepare the new view. SetTarget must have supplied a
 * vehicle before any of the placing happens. The scene manager reaches the rig through a table of
 * function links filled at start-up.
 */
#include "game/cameras/DVS_Camera.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "game/cameras/DVS_CinematicCamera.h"
#include "game/cameras/DVS_FixedCamera.h"
#include "game/cameras/DVS_HoodCamera.h"
#include "game/cameras/DVS_WheelCamera.h"
#include "game/controls/DVS_InputManager.h"
#include "game/vehicle/DVS_BoundsUtility.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Camera);

namespace {

using Mode = DVS_Camera::CameraMode;

constexpr float kFixedFieldOfView = 60.0f;      // degrees on entering FIXED
constexpr float kCinematicFieldOfView = 30.0f;  // degrees on entering CINEMATIC
constexpr float kPivotSettle = 10.0f;       // pivot eases toward the shake offsets
constexpr float kShakeDecay = 5.0f;         // shake offsets ease back to rest
constexpr float kFieldOfViewEase = 5.0f;
constexpr float kAccelerationSmoothing = 0.3f;
// TPS() divides the smoothed acceleration by 20, so this limit keeps the shift of the chase camera
// to about half a metre.
constexpr float kMaximumAcceleration = 10.0f;
constexpr float kFullFieldOfViewSpeed = 150.0f;  // km/h
constexpr float kFullTopSpeed = 100.0f;          // km/h
constexpr float kOrbitResetSpeed = 25.0f;        // km/h
constexpr float kOrbitResetDelay = 2.0f;
constexpr float kFreeFallGrace = 1.0f;  // no free fall freeze in the first second of play
constexpr float kOcclusionClearance = 0.2f;
// Least height (m) of the camera over the ground under it: more than the near clipping plane
// (0.3 m in the scenes), so the ground never cuts through the bottom of the picture.
constexpr float kGroundClearance = 0.5f;
constexpr int kOccluderPasses = 8;  // vehicle parts skipped along one line before giving up

// An angle in 0..360 as -180..180, so a camera looking slightly up does not read as 350°.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Fits the chase distance and height to a body of `size` (its largest half-extent) over a few
// seconds, then sets them exactly.
Coroutine AutoFocusSequence(DVS_Camera* rig, float size) {
  // A largest half-extent of 2 m gives a distance of 5.4 m and a height of 1.3 m.
  const float distance = 2.7f * size;
  const float height = 0.65f * size;
  float timer = DVS_Camera::kAutoFocusSeconds;
  while (timer > 0.0f) {
    const float dt = Time::deltaTime();
    timer -= dt;
    // The clamp keeps a frame longer than half a second from overshooting the goal. Easing by a
    // fraction never quite arrives, hence the exact values after the loop.
    rig->TPSDistance += (distance - rig->TPSDistance) * Mathf::Clamp01(2.0f * dt);
    rig->TPSHeight += (height - rig->TPSHeight) * Mathf::Clamp01(2.0f * dt);
    co_await NextFrame{};
  }
  rig->TPSDistance = distance;
  rig->TPSHeight = height;
}

// Runs during static initialisation, so the links stand before any scene loads. The casts are
// unchecked: the component handed in must be a DVS_Camera, such as cameraOn returns.
const bool linked = [] {
  DVS_SceneManager::Links& l = DVS_SceneManager::links();
  l.cameraOn = [](GameObject& object) -> Component* { return object.GetComponent<DVS_Camera>(); };
  l.cameraSetTarget = [](Component& camera, DVS_CarControllerV4& vehicle) {
    static_cast<DVS_Camera&>(camera).SetTarget(&vehicle);
  };
  l.cameraRemoveTarget = [](Component& camera) { static_cast<DVS_Camera&>(camera).RemoveTarget(); };
  l.cameraChangeCamera = [](Component& camera) { static_cast<DVS_Camera&>(camera).ChangeCamera(); };
  // The scene manager hears the rigs spawning through its table of links.
  l.eventLinks.push_back(Hear<DVS_Camera::onTXFCameraSpawned, &DVS_SceneManager::OnCameraSpawned>);
  return true;
}();

}  // namespace

// ---------------------------------------------------------------- target

DVS_HoodCamera* DVS_Camera::CameraTarget::HoodCamera() {
  // The anchor is kept once found, while a failed search is repeated at the next call, so one
  // added to the vehicle later still turns up. SetTarget replaces the whole CameraTarget and with
  // it the kept anchors.
  if (!playerVehicle) return nullptr;
  if (!hoodCamera) hoodCamera = playerVehicle->GetComponentInChildren<DVS_HoodCamera>(true);
  return hoodCamera.get();
}

DVS_WheelCamera* DVS_Camera::CameraTarget::WheelCamera() {
  if (!playerVehicle) return nullptr;
  if (!wheelCamera) wheelCamera = playerVehicle->GetComponentInChildren<DVS_WheelCamera>(true);
  return wheelCamera.get();
}

float DVS_Camera::CameraTarget::Speed() const { return playerVehicle ? playerVehicle->speed : 0.0f; }

// In the vehicle's own axes: x is sideways speed, which tilts the chase camera, and z is forward
// speed, whose change gives the acceleration. Zero without a vehicle or a body.
Vector3 DVS_Camera::CameraTarget::LocalVelocity() const {
  if (!playerVehicle) return Vector3::zero;
  const Rigidbody* body = playerVehicle->Rigidbody();
  if (!body) return Vector3::zero;
  return playerVehicle->transform()->InverseTransformDirection(body->velocity());
}

// The two anchors are left out, since they can be looked up again from the vehicle.
void DVS_Camera::CameraTarget::VisitFields(FieldVisitor& v) { CW_FIELD(v, playerVehicle); }

// ---------------------------------------------------------------- rig

void DVS_Camera::EnsurePivot() {
  // Reuses a child named "Pivot" before creating one, so repeated calls do not pile up pivots. The
  // local pose is zeroed each time, which also drops any shake or top-view distance held there.
  Transform* rig = transform();
  if (!pivot) {
    Transform* found = rig->Find("Pivot");
    pivot = found ? found->gameObject() : GameObject::Create("Pivot", rig);
  }
  pivot->transform()->SetParent(rig, false);
  pivot->transform()->SetLocalPosition(Vector3::zero);
  pivot->transform()->SetLocalRotation(Quaternion::identity);
}

// Rebuilds the camera from nothing. The pivot has to exist first, because the loop compares
// against it: a camera sitting on the rig or the pivot loses just its component, while any other
// camera goes together with its object.
void DVS_Camera::SetUpRig() {
  EnsurePivot();
  for (Camera* old : gameObject()->GetComponentsInChildren<Camera>(true)) {
    GameObject* holder = old->gameObject();
    if (holder == gameObject() || holder == pivot.get()) {
      DestroyImmediate(old);
    } else {
      DestroyImmediate(holder);
    }
  }
  GameObject* holder = GameObject::Create("Camera", pivot->transform());
  holder->SetTag("MainCamera");
  actualCamera = holder->AddComponent<Camera>();
  holder->AddComponent<AudioListener>();
}

void DVS_Camera::Awake() {
  if (!actualCamera) actualCamera = GetComponentInChildren<Camera>(true);
  EnsurePivot();
  // A camera found elsewhere in the rig moves under the pivot with its world pose kept; otherwise
  // shake, which moves the pivot, would not reach it. One that sits on the pivot itself stays.
  if (actualCamera && actualCamera->transform() != pivot->transform()) {
    actualCamera->transform()->SetParent(pivot->transform(), true);
  }
}

// One table serves both linking and unlinking, so OnEnable and OnDisable cannot drift apart when
// an event is added.
const EventLink<DVS_Camera> DVS_Camera::kHeardEvents[] = {
    Hear<DVS_CarControllerV4::onDVSPlayerCollision, &DVS_Camera::OnPlayerCollision>,
    Hear<DVS_InputManager::onChangeCamera, &DVS_Camera::OnChangeCamera>,
    Hear<DVS_InputManager::onLookBack, &DVS_Camera::OnLookBack>,
};

// The reset comes before the announcement, because Announce() may call SetTarget and so set up a
// view that a later reset would undo. The subscribed flag keeps the events from being linked
// twice.
void DVS_Camera::OnEnable() {
  ResetCamera();
  if (!subscribed.value) {
    subscribed.value = true;
    LinkEvents(kHeardEvents, *this, true);
  }
  Announce();
}

// A scene wakes in hierarchy order: a manager further down missed the announcement made when
// this rig was enabled, so it is repeated once everything is awake.
void DVS_Camera::Start() {
  const DVS_SceneManager* manager = DVS_SceneManager::Existing();
  if (manager && !manager->activePlayerCamera) Announce();
}

// The event goes out first so that a listening manager can take this rig as its active camera; the
// test after it reads the outcome. A rig that already has a vehicle keeps it.
void DVS_Camera::Announce() {
  onTXFCameraSpawned.Invoke(gameObject());
  const DVS_SceneManager* manager = DVS_SceneManager::Existing();
  if (cameraTarget.playerVehicle || !manager || manager->activePlayerCamera.get() != this) return;
  if (manager->activePlayerVehicle) SetTarget(manager->activePlayerVehicle.get());
}

void DVS_Camera::OnDisable() {
  if (!subscribed.value) return;
  subscribed.value = false;
  LinkEvents(kHeardEvents, *this, false);
}

// ---------------------------------------------------------------- operations

void DVS_Camera::SetTarget(DVS_CarControllerV4* vehicle) {
  // A fresh struct also forgets the anchors of the previous vehicle.
  cameraTarget = CameraTarget{};
  cameraTarget.playerVehicle = vehicle;
  if (!vehicle) return;
  if (TPSAutoFocus) AutoFocus(vehicle->transform());
  ApplyCameraMode();
  // Read back after ApplyCameraMode, which may have fallen back to TPS; with both equal,
  // LateUpdate does not set the same view up again.
  lastCameraMode = cameraMode;
  // The chase view starts from the vehicle's heading instead of swinging round from the old one.
  lastTPSRotation = vehicle->transform()->rotation();
}

// In FIXED and CINEMATIC the rig hangs below another camera, so it is moved to the scene root,
// keeping its pose. Without a vehicle LateUpdate returns early and the rig stays there.
void DVS_Camera::RemoveTarget() {
  transform()->SetParent(nullptr, true);
  cameraTarget.playerVehicle = nullptr;
}

// The hood and wheel views need both their setting and an anchor on the present vehicle. A number
// outside the modes is refused.
bool DVS_Camera::ModeAvailable(int count) {
  switch (static_cast<Mode>(count)) {
    case Mode::TPS: return true;
    case Mode::FPS: return useHoodCameraMode && cameraTarget.HoodCamera();
    case Mode::WHEEL: return useWheelCameraMode && cameraTarget.WheelCamera();
    case Mode::FIXED: return useFixedCameraMode;
    case Mode::CINEMATIC: return useCinematicCameraMode;
    case Mode::TOP: return useTopCameraMode;
  }
  return false;
}

void DVS_Camera::ChangeCamera() {
  // TPS is always accepted, so this ends within one round.
  do {
    // The place in the cycle is kept apart from cameraMode, so a fallback to TPS does not move it.
    // After 5 it wraps to 0.
    cameraSwitchCount = cameraSwitchCount >= 5 ? 0 : cameraSwitchCount + 1;
  } while (!ModeAvailable(cameraSwitchCount));
  // Only the mode is written here; LateUpdate notices the difference and sets the view up.
  cameraMode = static_cast<Mode>(cameraSwitchCount);
}

// A drag of 100 units in one event counts the same as an axis value of 1.
void DVS_Camera::OrbitByDrag(const PointerEventData& pointer) {
  OrbitByAxes(pointer.delta.x / 100.0f, pointer.delta.y / 100.0f);
}

void DVS_Camera::OrbitByAxes(float x, float y) {
  if (cameraMode == Mode::TPS) {
    // Start from where the rig looks rather than jumping to the zero angle.
    const Vector3 angles = transform()->eulerAngles();
    if (orbitYaw == 0.0f) orbitYaw = angles.y;
    if (orbitPitch == 0.0f) orbitPitch = Signed(angles.x);
  }
  // With a speed of 50, a full axis value turns the view 5 degrees. Yaw runs on without limit,
  // while pitch is clamped; y is subtracted because a positive pitch looks down.
  orbitYaw += x * orbitXSpeed / 10.0f;
  orbitPitch = Mathf::Clamp(orbitPitch - y * orbitYSpeed / 10.0f, minOrbitY, maxOrbitY);
  orbitResetTimer = kOrbitResetDelay;
}

void DVS_Camera::AutoFocus(Transform* body) {
  if (body) StartAutoFocus(DVS_BoundsUtility::GetMaxBoundsExtent(body));
}

void DVS_Camera::AutoFocus(Transform* a, Transform* b) {
  float size = 0.0f;
  for (Transform* body : {a, b}) size += body ? DVS_BoundsUtility::GetMaxBoundsExtent(body) : 0.0f;
  StartAutoFocus(size);
}

void DVS_Camera::AutoFocus(Transform* a, Transform* b, Transform* c) {
  float size = 0.0f;
  for (Transform* body : {a, b, c}) size += body ? DVS_BoundsUtility::GetMaxBoundsExtent(body) : 0.0f;
  StartAutoFocus(size);
}

void DVS_Camera::StartAutoFocus(float size) {
  // A body with nothing drawn has no size; fitting to it would put the camera inside it.
  if (size <= 0.0f || !gameObject()->activeInHierarchy()) return;
  StartCoroutine(AutoFocusSequence(this, size));
}

void DVS_Camera::OnPlayerCollision(DVS_CarControllerV4* vehicle, const Collision& collision) {
  if (!TPSCollision || !isActiveAndEnabled() || !isRendering || cameraMode != Mode::TPS) return;
  if (collision.contactCount() < 1) return;
  const Vector3 normal = collision.GetContact(0).normal;
  // Scales the impact down as its normal nears the rig's up axis. With a level rig, a landing on
  // flat ground gives zero and a hit on an upright wall keeps its full speed.
  const Vector3 v = collision.relativeVelocity * (1.0f - Mathf::Abs(Vector3::Dot(transform()->up(), normal)));
  const float size = v.magnitude();
  // Avoids dividing by zero when the scaling above leaves no velocity.
  const Vector3 d = size > 0.00001f ? v / size : Vector3::zero;
  // Compares the speed along the contact normal, so scrapes are ignored: 20 m/s at 30 degrees to a
  // wall counts as 10 and shakes, 8 m/s at the same angle counts as 4 and does not.
  if (size * Mathf::Abs(Vector3::Dot(normal, d)) < 5.0f) return;
  // Example: 15 m/s along one axis becomes 0.5, which pushes the pivot offset by 2.5 m the other
  // way and turns it by 5 degrees. Position offsets of successive hits add up, while the rotation
  // is replaced.
  collisionDirection = transform()->InverseTransformDirection(v) / 30.0f;
  collisionPositionOffset += collisionDirection * -5.0f;
  collisionRotationOffset =
      Quaternion::Euler(-10.0f * collisionDirection.z, -10.0f * collisionDirection.y, -10.0f * collisionDirection.x);
  const float fieldOfView = actualCamera ? actualCamera->fieldOfView : targetFieldOfView;
  // Narrows the view by up to 15 degrees, until TPS() sets the target anew from the speed.
  targetFieldOfView = fieldOfView - Mathf::Min(collision.relativeVelocity.magnitude(), 15.0f);
}

// ---------------------------------------------------------------- frame

void DVS_Camera::Update() {
  const float dt = Time::deltaTime();
  // The raw value changes in physics steps; smoothing it per frame keeps the chase camera from
  // jerking.
  acceleration_Smoothed =
      Vector3::SmoothDamp(acceleration_Smoothed, acceleration, accelerationVelocity, kAccelerationSmoothing,
                          Mathf::Infinity, dt);
  if (!actualCamera) return;
  GameObject* holder = actualCamera->gameObject();
  if (isRendering) {
    // The whole camera object is switched, so whatever else sits on it, such as the audio listener
    // from SetUpRig, goes on and off with it.
    if (!holder->activeSelf()) holder->SetActive(true);
    if (cameraTarget.playerVehicle) {
      actualCamera->fieldOfView +=
          (targetFieldOfView - actualCamera->fieldOfView) * Mathf::Clamp01(kFieldOfViewEase * dt);
    }
  } else if (holder->activeSelf()) {
    holder->SetActive(false);
  }
}

void DVS_Camera::FixedUpdate() {
  DVS_CarControllerV4* vehicle = cameraTarget.playerVehicle.get();
  if (!vehicle || !vehicle->gameObject()->activeInHierarchy()) return;
  Vector3 point;
  Vector3 normal;
  // This flag is only raised here. It stays up until ResetCamera or the FIXED case in LateUpdate
  // lowers it, so a blocked view found in a physics step is not lost before the next frame.
  if (useOcclusion && Occluder(CameraTargetPoint(), transform()->position(), point, normal)) {
    occluded = true;
  }
  const Vector3 local = cameraTarget.LocalVelocity();
  acceleration = (local - lastVelocity) / Time::fixedDeltaTime();
  lastVelocity = local;
  // Just the forward part is kept, so bumps and cornering do not shift the camera. The clamp comes
  // after this, or the dropped parts would use up the limit: a gain of 0.4 m/s in a 0.02 s step is
  // 20 and becomes 10.
  acceleration.x = 0.0f;
  acceleration.y = 0.0f;
  acceleration = Vector3::ClampMagnitude(acceleration, kMaximumAcceleration);
}

void DVS_Camera::LateUpdate() {
  DVS_CarControllerV4* vehicle = cameraTarget.playerVehicle.get();
  // While the game is paused the rig holds its last pose.
  if (!vehicle || !vehicle->gameObject()->activeInHierarchy() || !(Time::timeScale() > 0.0f)) return;

  // A case may itself change cameraMode when its view is lost or blocked, which is why the
  // comparison with lastCameraMode comes after the switch.
  switch (cameraMode) {
    case Mode::TPS:
      if (useOrbitInTPSCameraMode) OrbitBookkeeping();
      TPS();
      break;
    case Mode::FPS:
      if (useOrbitInHoodCameraMode) OrbitBookkeeping();
      FPS();
      break;
    case Mode::WHEEL:
      if (!cameraTarget.WheelCamera()) cameraMode = Mode::TPS;  // the anchor went
      FollowAnchor(cameraTarget.WheelCamera());
      if (useOcclusion && occluded) cameraMode = Mode::TPS;
      break;
    case Mode::FIXED: {
      DVS_FixedCamera* fixed = DVS_FixedCamera::Instance();
      // The rig is a child of this camera in FIXED mode, so the camera must stand at the scene
      // root rather than below something that could move both.
      fixed->transform()->SetParent(nullptr, true);
      if (useOcclusion && occluded) {
        fixed->ChangePosition();
        // Lowered at once, so another move is asked for only if a later physics step finds the
        // view still blocked.
        occluded = false;
      }
      break;
    }
    case Mode::CINEMATIC: {
      DVS_CinematicCamera* cinematic = DVS_CinematicCamera::Instance();
      cinematic->transform()->SetParent(nullptr, true);
      targetFieldOfView = cinematic->targetFOV;
      if (useOcclusion && occluded) cameraMode = Mode::TPS;
      break;
    }
    case Mode::TOP:
      TOP();
      break;
  }
  // Runs after the mode has placed the rig, since each of these two computes its position afresh
  // and would overwrite an earlier lift.
  if (cameraMode == Mode::TPS || cameraMode == Mode::TOP) KeepAboveGround();

  if (cameraMode != lastCameraMode) ApplyCameraMode();
  // Taken after ApplyCameraMode, which can turn an unavailable view into TPS; saving the mode
  // earlier would set the view up a second time.
  lastCameraMode = cameraMode;

  // ResetCamera also zeroes this timer, so changing the view by hand restarts the wait. A change
  // made here is set up in the next LateUpdate.
  if (useAutoChangeCamera) {
    autoChangeTimer += Time::deltaTime();
    if (autoChangeTimer >= kAutoChangeSeconds) {
      autoChangeTimer = 0.0f;
      ChangeCamera();
    }
  }
}

// ---------------------------------------------------------------- modes

void DVS_Camera::ResetCamera() {
  // Clears what one view could leave to the next: shake and tilt from TPS, the orthographic
  // picture and pulled-back pivot from TOP, and orbit angles. The rig's parent and lastTPSRotation
  // are left alone.
  tiltAngle = 0.0f;
  collisionPositionOffset = Vector3::zero;
  collisionRotationOffset = Quaternion::identity;
  collisionDirection = Vector3::zero;
  if (actualCamera) {
    actualCamera->transform()->SetLocalPosition(Vector3::zero);
    actualCamera->transform()->SetLocalRotation(Quaternion::identity);
    actualCamera->orthographic = false;
  }
  if (pivot) {
    pivot->transform()->SetLocalPosition(collisionPositionOffset);
    pivot->transform()->SetLocalRotation(collisionRotationOffset);
  }
  occluded = false;
  orbitResetTimer = 0.0f;
  orbitYaw = 0.0f;
  orbitPitch = 0.0f;
  lookBackNow = false;
  lookDirection = 1;
  autoChangeTimer = 0.0f;
  acceleration = Vector3::zero;
  lastVelocity = Vector3::zero;
  topTargetPosition = Vector3::zero;
}

void DVS_Camera::AttachTo(Transform* parent) {
  // Joins without keeping the world pose and then zeroes the local one, so the rig sits exactly on
  // its new parent and moves with it.
  transform()->SetParent(parent, false);
  transform()->SetLocalPosition(Vector3::zero);
  transform()->SetLocalRotation(Quaternion::identity);
}

void DVS_Camera::ApplyCameraMode() {
  // A view asked for directly on a vehicle without its anchor shows the chase camera instead.
  if ((cameraMode == Mode::FPS && !cameraTarget.HoodCamera()) ||
      (cameraMode == Mode::WHEEL && !cameraTarget.WheelCamera())) {
    cameraMode = Mode::TPS;
  }
  // Must precede the switch, which builds on the cleared state.
  ResetCamera();
  // Tracking is turned off for every mode and on again in the FIXED case, so leaving that view
  // stops it.
  DVS_FixedCamera::Instance()->canTrackNow = false;
  DVS_CarControllerV4* vehicle = cameraTarget.playerVehicle.get();
  switch (cameraMode) {
    case Mode::TPS:
      // Frees the rig from the fixed or cinematic camera it may still hang on, without a jump.
      transform()->SetParent(nullptr, true);
      targetFieldOfView = TPSMinimumFOV;
      break;
    case Mode::FPS:
      transform()->SetParent(nullptr, true);
      FollowAnchor(cameraTarget.HoodCamera());
      targetFieldOfView = hoodCameraFOV;
      // The anchor cannot be null here, because the check at the top has already turned FPS
      // without one into TPS.
      cameraTarget.HoodCamera()->StartResetInterpolation();
      break;
    case Mode::WHEEL:
      transform()->SetParent(nullptr, true);
      FollowAnchor(cameraTarget.WheelCamera());
      targetFieldOfView = wheelCameraFOV;
      break;
    case Mode::FIXED: {
      DVS_FixedCamera* fixed = DVS_FixedCamera::Instance();
      AttachTo(fixed->transform());
      targetFieldOfView = kFixedFieldOfView;
      fixed->canTrackNow = true;
      break;
    }
    case Mode::CINEMATIC: {
      DVS_CinematicCamera* cinematic = DVS_CinematicCamera::Instance();
      cinematic->EnsurePivot();
      AttachTo(cinematic->pivot->transform());
      targetFieldOfView = kCinematicFieldOfView;
      break;
    }
    case Mode::TOP:
      transform()->SetParent(nullptr, true);
      targetFieldOfView = minimumOrtSize;
      if (pivot) {
        pivot->transform()->SetLocalPosition(Vector3::zero);
        pivot->transform()->SetLocalRotation(Quaternion::identity);
      }
      if (vehicle) {
        const Transform* t = vehicle->transform();
        topTargetPosition = t->position() + t->forward() * topZOffset;
        transform()->SetPosition(t->position());
      }
      break;
  }
}

void DVS_Camera::OrbitBookkeeping() {
  // Compares with the last seen angles, so a change written straight to the fields restarts the
  // delay too, not just one made through OrbitByAxes.
  if (orbitYaw != lastOrbitYaw) {
    lastOrbitYaw = orbitYaw;
    orbitResetTimer = kOrbitResetDelay;
  }
  if (orbitPitch != lastOrbitPitch) {
    lastOrbitPitch = orbitPitch;
    orbitResetTimer = kOrbitResetDelay;
  }
  if (orbitResetTimer > 0.0f) orbitResetTimer -= Time::deltaTime();
  // The view swings back once the angles have rested for two seconds and the vehicle does at least
  // 25 km/h; a slow or parked one can be looked at for as long as the player likes.
  if (orbitReset && cameraTarget.Speed() >= kOrbitResetSpeed && orbitResetTimer <= 0.0f) {
    orbitYaw = 0.0f;
    orbitPitch = 0.0f;
  }
}

Vector3 DVS_Camera::CameraTargetPoint() const {
  // The offset turns with the vehicle while the height is along world up, so a rolled vehicle does
  // not drag the point sideways by its height. Needs a vehicle: the pointer is not checked.
  const Transform* car = cameraTarget.playerVehicle->transform();
  return car->position() + car->rotation() * TPSOffset + Vector3::up * TPSHeight;
}

// Finds the first solid thing between two points that is not part of the vehicle. Point and normal
// are written only when it returns true. Needs a vehicle.
bool DVS_Camera::Occluder(const Vector3& from, const Vector3& to, Vector3& point, Vector3& normal) const {
  const Transform* vehicle = cameraTarget.playerVehicle->transform();
  Vector3 start = from;
  for (int pass = 0; pass < kOccluderPasses; ++pass) {
    RaycastHit hit;
    const uint32_t mask = static_cast<uint32_t>(occlusionLayerMask);
    if (!Physics::Linecast(start, to, hit, mask, QueryTriggerInteraction::Ignore)) return false;
    const Collider* collider = hit.collider;
    if (collider && !collider->isTrigger && !collider->transform()->IsChildOf(vehicle)) {
      point = hit.point;
      normal = hit.normal;
      return true;
    }
    // A part of the vehicle: look on from just past it.
    const Vector3 along = to - start;
    const float left = along.magnitude();
    if (left <= 0.01f) return false;
    // The centimetre step keeps the next line from striking the same surface again. After eight
    // vehicle parts the line counts as clear.
    start = hit.point + along / left * 0.01f;
  }
  return false;
}

// Gives the highest ground found near the eye; on false the height is minus infinity and must not
// be used.
bool DVS_Camera::GroundUnder(const Vector3& eye, float top, float& height) const {
  bool found = false;
  height = Mathf::NegativeInfinity;
  // A terrain answers even where the camera has already sunk into it.
  for (const Terrain* terrain : Terrain::activeTerrains()) {
    const TerrainData* data = terrain->terrainData.get();
    if (!data) continue;
    const Vector3 corner = terrain->GetPosition();
    const Vector3 local = eye - corner;
    // Terrains are measured from their corner, so an eye outside 0 to size in x or z is over
    // another one.
    if (local.x < 0.0f || local.z < 0.0f || local.x > data->size.x || local.z > data->size.z) continue;
    height = Mathf::Max(height, corner.y + terrain->SampleHeight(eye));
    found = true;
  }
  // Other ground (paving, ramps, roofs) only counts where it comes within the clearance.
  Vector3 point;
  Vector3 normal;
  // Starting above both the vehicle and the eye lets the line strike a surface from its upper side
  // even when the eye has sunk through it. With top at 1.5 m and the eye at 1 m it runs from 2 m
  // down to 0.5 m.
  const Vector3 from(eye.x, Mathf::Max(top, eye.y) + kGroundClearance, eye.z);
  const Vector3 to(eye.x, eye.y - kGroundClearance, eye.z);
  if (Occluder(from, to, point, normal)) {
    height = Mathf::Max(height, point.y);
    found = true;
  }
  return found;
}

void DVS_Camera::KeepAboveGround() {
  // Infinity means that nothing was measured: the check is off, or there is no ground near.
  groundClearance = Mathf::Infinity;
  if (!useOcclusion || !actualCamera) return;
  // Measures the drawing camera rather than the rig, so shake and the top view's distance are
  // included.
  const Vector3 eye = actualCamera->transform()->position();
  float ground = 0.0f;
  if (!GroundUnder(eye, CameraTargetPoint().y, ground)) return;
  // With ground at 10 m and the eye at 10.2 m the rig rises by 0.3 m, and the clearance then reads
  // 0.5 m.
  const float lift = ground + kGroundClearance - eye.y;
  if (lift > 0.0f) transform()->SetPosition(transform()->position() + Vector3::up * lift);
  groundClearance = Mathf::Max(eye.y - ground, kGroundClearance);
}

void DVS_Camera::TPS() {
  DVS_CarControllerV4* vehicle = cameraTarget.playerVehicle.get();
  Transform* rig = transform();
  const Transform* car = vehicle->transform();
  const float dt = Time::deltaTime();

  // Goes back to the rotation saved before pitch, yaw and tilt were added last frame; without this
  // they would build up frame by frame.
  rig->SetRotation(lastTPSRotation);

  // Neutral counts as forward: looking along a zero vector would turn the camera north.
  lookDirection = TPSAutoReverse && vehicle->direction == -1 ? -1 : 1;
  if (lookBackNow) lookDirection = -lookDirection;

  Vector3 look = car->forward() * static_cast<float>(lookDirection);
  if (vehicle->driftMode) {
    Vector3 local = cameraTarget.LocalVelocity();
    local.y = 0.0f;
    // In a drift the camera looks along the direction of travel. The small forward part gives a
    // usable direction at a standstill, where the velocity is zero.
    look = car->TransformDirection(local) + car->forward() * (static_cast<float>(lookDirection) * 0.1f);
  }

  const Vector3 lookAngles = Quaternion::LookRotation(look, Vector3::up).eulerAngles();
  const Vector3 rigAngles = rig->eulerAngles();
  // An unlocked pitch or yaw keeps the rig's own angle, while an unlocked roll stays level.
  const float pitch = TPSLockX ? lookAngles.x : rigAngles.x;
  const float yaw = TPSLockY ? lookAngles.y : rigAngles.y;
  const float roll = TPSLockZ ? car->eulerAngles().z : 0.0f;

  float damping = TPSRotationDamping;
  // Zero damping makes the turn below do nothing, so the camera holds its direction while the
  // vehicle tumbles in the air.
  if (TPSFreeFall && Time::time() >= kFreeFallGrace && !vehicle->driftMode && !vehicle->isGrounded) damping = 0.0f;
  // A damping of 3 at 60 frames a second closes half of the remaining angle each frame.
  rig->SetRotation(Quaternion::Slerp(rig->rotation(), Quaternion::Euler(pitch, yaw, roll), damping * 10.0f * dt));

  // Zero means no orbit on that axis, which then keeps its smoothed angle. The orbit goes into
  // lastTPSRotation as well, so after a reset the camera eases back instead of jumping.
  if (useOrbitInTPSCameraMode && (orbitYaw != 0.0f || orbitPitch != 0.0f)) {
    Vector3 angles = rig->eulerAngles();
    if (orbitYaw != 0.0f) angles.y = orbitYaw;
    if (orbitPitch != 0.0f) angles.x = orbitPitch;
    angles.z = 0.0f;
    rig->SetEulerAngles(angles);
  }

  Vector3 position = car->position() + car->rotation() * TPSOffset;
  // Uses the rotation after the orbit, so the camera circles the vehicle.
  position -= rig->forward() * TPSDistance;
  position += Vector3::up * TPSHeight;
  // Speeding up lets the camera fall behind and braking brings it closer: an acceleration of 10
  // moves it back by 0.5 m.
  if (TPSDynamic && !vehicle->driftMode) position -= car->rotation() * acceleration_Smoothed / 20.0f;
  rig->SetPosition(position);

  Vector3 point;
  Vector3 normal;
  if (useOcclusion && Occluder(CameraTargetPoint(), position, point, normal)) {
    // Stands a little off the obstacle along its normal, so the camera does not sit in the
    // surface.
    rig->SetPosition(point + normal * kOcclusionClearance);
  }

  if (dt != 0.0f) {
    collisionPositionOffset += (Vector3::zero - collisionPositionOffset) * Mathf::Clamp01(kShakeDecay * dt);
    collisionRotationOffset = Quaternion::Lerp(collisionRotationOffset, Quaternion::identity, kShakeDecay * dt);
  }
  if (pivot) {
    Transform* p = pivot->transform();
    // The pivot chases an offset that is itself fading, at twice the rate, so a hit swells quickly
    // and then dies away without a jump.
    p->SetLocalPosition(p->localPosition() +
                        (collisionPositionOffset - p->localPosition()) * Mathf::Clamp01(kPivotSettle * dt));
    p->SetLocalRotation(Quaternion::Lerp(p->localRotation(), collisionRotationOffset, kPivotSettle * dt));
  }

  // Saved before the fixed pitch and the tilt go on; see the start of this method.
  lastTPSRotation = rig->rotation();

  // Tilts with sideways speed, counted up to 10 m/s. A multiplier of 1.5 and a maximum of 15 then
  // give 9 degrees.
  tiltAngle = TPSTiltMultiplier * TPSTiltMaximum * 0.04f * Mathf::Clamp(cameraTarget.LocalVelocity().x, -10.0f, 10.0f);
  rig->SetRotation(rig->rotation() * Quaternion::Euler(TPSPitch, 0.0f, TPSYaw + tiltAngle));

  // Widens with speed in either direction: between 40 and 60 degrees, 75 km/h gives 50 and 150
  // km/h or more gives 60.
  targetFieldOfView = TPSMinimumFOV + (TPSMaximumFOV - TPSMinimumFOV) *
                                          Mathf::Min(Mathf::Abs(vehicle->speed) / kFullFieldOfViewSpeed, 1.0f);
}

// The rig stays at the scene root and takes the anchor's pose every frame (the vehicle's
// drawn pose is final by then), where a child would go dark with a vehicle switched off and
// be destroyed with a destroyed one.
void DVS_Camera::FollowAnchor(const Component* anchor) {
  if (anchor) transform()->SetPositionAndRotation(anchor->transform()->position(), anchor->transform()->rotation());
}

void DVS_Camera::FPS() {
  DVS_HoodCamera* hood = cameraTarget.HoodCamera();
  if (!hood) {
    // LateUpdate sees the changed mode in the same frame and sets up the chase view.
    cameraMode = Mode::TPS;
    return;
  }
  FollowAnchor(hood);
  const Quaternion seat = cameraTarget.playerVehicle->transform()->rotation();
  // Takes the position from the anchor but the rotation from the vehicle, with the orbit applied
  // in the vehicle's axes so the view leans with it.
  transform()->SetRotation(useOrbitInHoodCameraMode ? seat * Quaternion::Euler(orbitPitch, orbitYaw, 0.0f) : seat);
}

void DVS_Camera::TOP() {
  DVS_CarControllerV4* vehicle = cameraTarget.playerVehicle.get();
  const Transform* car = vehicle->transform();
  if (actualCamera) actualCamera->orthographic = useOrthoForTopCamera;

  const float k = Mathf::Min(Mathf::Abs(cameraTarget.Speed()) / kFullTopSpeed, 1.0f);
  topZOffset = maximumZDistanceOffset * k;
  const float size = minimumOrtSize + (maximumOrtSize - minimumOrtSize) * k;
  // One number serves both projections, as the field of view in perspective and as the size in
  // orthographic. At 50 km/h it lies halfway between the two limits.
  targetFieldOfView = size;
  if (actualCamera) actualCamera->orthographicSize = size;

  // The rig sits on a point that moves further ahead with speed, and the pivot is pulled back
  // along the view direction, so the camera looks at that point from topCameraDistance away.
  topTargetPosition = car->position() + car->forward() * topZOffset;
  transform()->SetPositionAndRotation(topTargetPosition, Quaternion::Euler(topCameraAngle));
  if (pivot) pivot->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -topCameraDistance));
}

// ---------------------------------------------------------------- fields

void DVS_Camera::VisitFields(FieldVisitor& v) {
  // Running state such as timers, offsets and occluded is listed beside the settings. The event
  // subscription flag and the smoothing velocity are not, so a visitor does not see them.
  CW_FIELD(v, cameraTarget);
  CW_FIELD(v, isRendering);
  CW_FIELD(v, actualCamera);
  CW_FIELD(v, pivot);
  CW_FIELD(v, cameraMode);
  CW_FIELD(v, lastCameraMode);
  CW_FIELD(v, TPSLockX);
  CW_FIELD(v, TPSLockY);
  CW_FIELD(v, TPSLockZ);
  CW_FIELD(v, TPSFreeFall);
  CW_FIELD(v, TPSDynamic);
  CW_FIELD(v, useTopCameraMode);
  CW_FIELD(v, useHoodCameraMode);
  CW_FIELD(v, useOrbitInTPSCameraMode);
  CW_FIELD(v, useOrbitInHoodCameraMode);
  CW_FIELD(v, useWheelCameraMode);
  CW_FIELD(v, useFixedCameraMode);
  CW_FIELD(v, useCinematicCameraMode);
  CW_FIELD(v, useOrthoForTopCamera);
  CW_FIELD(v, useOcclusion);
  CW_FIELD(v, occlusionLayerMask);
  CW_FIELD(v, occluded);
  CW_FIELD(v, useAutoChangeCamera);
  CW_FIELD(v, autoChangeTimer);
  CW_FIELD(v, topCameraAngle);
  CW_FIELD(v, topCameraDistance);
  CW_FIELD(v, maximumZDistanceOffset);
  CW_FIELD(v, topZOffset);
  CW_FIELD(v, topTargetPosition);
  CW_FIELD(v, lookDirection);
  CW_FIELD(v, TPSDistance);
  CW_FIELD(v, TPSHeight);
  CW_FIELD(v, TPSRotationDamping);
  CW_FIELD(v, TPSTiltMaximum);
  CW_FIELD(v, TPSTiltMultiplier);
  CW_FIELD(v, TPSYaw);
  CW_FIELD(v, TPSPitch);
  CW_FIELD(v, TPSAutoFocus);
  CW_FIELD(v, TPSAutoReverse);
  CW_FIELD(v, TPSCollision);
  CW_FIELD(v, TPSOffset);
  CW_FIELD(v, TPSStartRotation);
  CW_FIELD(v, lastTPSRotation);
  CW_FIELD(v, tiltAngle);
  CW_FIELD(v, targetFieldOfView);
  CW_FIELD(v, TPSMinimumFOV);
  CW_FIELD(v, TPSMaximumFOV);
  CW_FIELD(v, hoodCameraFOV);
  CW_FIELD(v, wheelCameraFOV);
  CW_FIELD(v, minimumOrtSize);
  CW_FIELD(v, maximumOrtSize);
  CW_FIELD(v, cameraSwitchCount);
  CW_FIELD(v, acceleration);
  CW_FIELD(v, lastVelocity);
  CW_FIELD(v, acceleration_Smoothed);
  CW_FIELD(v, collisionDirection);
  CW_FIELD(v, collisionPositionOffset);
  CW_FIELD(v, collisionRotationOffset);
  CW_FIELD(v, orbitYaw);
  CW_FIELD(v, orbitPitch);
  CW_FIELD(v, minOrbitY);
  CW_FIELD(v, maxOrbitY);
  CW_FIELD(v, orbitXSpeed);
  CW_FIELD(v, orbitYSpeed);
  CW_FIELD(v, orbitReset);
  CW_FIELD(v, orbitResetTimer);
  CW_FIELD(v, lastOrbitYaw);
  CW_FIELD(v, lastOrbitPitch);
  CW_FIELD(v, lookBackNow);
  CW_FIELD(v, groundClearance);
}

}  // namespace cw
