#pragma once
// The player camera rig: follows the scene's player vehicle as a chase camera (TPS), from the
// driver's seat (FPS), by a wheel (WHEEL), from the roadside (FIXED), in a cinematic swing
// (CINEMATIC) or from high above (TOP), cycling through the modes the vehicle and the scene
// offer. The rig object
// carries this component, a child "Pivot" (collision shake, the TOP distance) and below it the
// engine camera (field of view) with the scene's audio listener.

#include <span>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/EventLinks.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class Camera;
class Collision;
class GameObject;
class Rigidbody;
struct PointerEventData;
class DVS_CarControllerV4;
class DVS_HoodCamera;
class DVS_WheelCamera;

class DVS_Camera final : public DVS_Core {
  CW_COMPONENT(DVS_Camera)

 public:
  enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5 };

  // What the rig follows.
  struct CameraTarget {
    Ptr<DVS_CarControllerV4> playerVehicle;

    // The anchors of the hood and wheel views below the vehicle (found once, again while
    // missing); null while the vehicle has none, and the cycle skips that view.
    DVS_HoodCamera* HoodCamera();
    DVS_WheelCamera* WheelCamera();
    // km/h, 0 without a vehicle.
    float Speed() const;
    // The body's velocity in the vehicle's own axes; zero without a vehicle.
    Vector3 LocalVelocity() const;

    void VisitFields(FieldVisitor& v);

   private:
    Ptr<DVS_HoodCamera> hoodCamera;
    Ptr<DVS_WheelCamera> wheelCamera;
  };

  static constexpr float kAutoChangeSeconds = 10.0f;
  static constexpr float kAutoFocusSeconds = 3.0f;

  // Raised with the rig's object each time a rig is enabled; the scene manager makes it the
  // player camera.
  static inline Event<GameObject*> onTXFCameraSpawned;

  // ================================================================ settings

  // The rig and the modes it offers.
  bool isRendering = true;  // false: the engine camera's object is switched off every frame
  Ptr<Camera> actualCamera;  // the rendering camera, below the pivot
  Ptr<GameObject> pivot;     // between rig and camera: collision shake and the TOP distance
  bool useTopCameraMode = false;
  bool useHoodCameraMode = true;  // needs a hood camera anchor on the vehicle
  bool useOrbitInTPSCameraMode = true;
  bool useOrbitInHoodCameraMode = true;
  bool useWheelCameraMode = true;  // needs a wheel camera anchor on the vehicle
  bool useFixedCameraMode = true;
  bool useCinematicCameraMode = true;
  bool useOrthoForTopCamera = false;
  bool useAutoChangeCamera = false;  // the next mode every kAutoChangeSeconds
  // Keeps the chase and top cameras out of walls and above the ground they look over.
  bool useOcclusion = true;
  int occlusionLayerMask = -1;  // layer bits; all layers

  // Chase camera (TPS).
  bool TPSLockX = true;  // follow the vehicle's pitch
  bool TPSLockY = true;  // its yaw
  bool TPSLockZ = true;  // its roll
  bool TPSFreeFall = true;   // stop turning while the vehicle is in the air
  bool TPSDynamic = false;   // sway with the vehicle's acceleration
  float TPSDistance = 6.0f;  // m behind the vehicle
  float TPSHeight = 2.0f;    // m above it
  // Turning rate: each second the chase closes ten times this share of its turn to the vehicle.
  float TPSRotationDamping = 0.7f;
  // With the multiplier: degrees of tilt per 25 m/s of sideways speed, counted up to 10 m/s.
  float TPSTiltMaximum = 15.0f;
  float TPSTiltMultiplier = 1.5f;
  float TPSYaw = 0.0f;    // degrees about the camera's forward axis, added to the tilt
  float TPSPitch = 10.0f;  // degrees looking down
  bool TPSAutoFocus = true;    // fit distance and height to the vehicle when it is set
  bool TPSAutoReverse = true;  // look back while reversing
  bool TPSCollision = true;    // shake on the vehicle's collisions
  Vector3 TPSOffset{0.0f, 0.0f, 0.2f};  // m, of the followed point in the vehicle's axes
  Vector3 TPSStartRotation = Vector3::zero;  // carried; the chase starts from the vehicle's heading
  float TPSMinimumFOV = 40.0f;  // degrees at a standstill
  float TPSMaximumFOV = 60.0f;  // degrees from 150 km/h

  // Other views. Fields of view in degrees.
  float hoodCameraFOV = 60.0f;
  float wheelCameraFOV = 60.0f;
  Vector3 topCameraAngle{45.0f, 45.0f, 0.0f};  // degrees, the rig's rotation in TOP
  float topCameraDistance = 100.0f;            // m behind the pivot in TOP
  float maximumZDistanceOffset = 10.0f;        // m of look-ahead in TOP, reached at 100 km/h
  float minimumOrtSize = 10.0f;  // m, orthographic size in TOP at a standstill
  float maximumOrtSize = 20.0f;  // m, from 100 km/h

  // Orbiting by drag or axes.
  float minOrbitY = -15.0f;  // degrees, the lowest orbit pitch
  float maxOrbitY = 70.0f;   // degrees, the highest
  float orbitXSpeed = 100.0f;  // degrees of orbit per ten units of drag (pixels) or axis
  float orbitYSpeed = 100.0f;
  bool orbitReset = false;  // back to 0 after 2 s without orbit input at 25 km/h or more

  // ================================================================ state

  CameraTarget cameraTarget;
  CameraMode cameraMode = CameraMode::TPS;  // the mode asked for; put in force after the update
  bool lookBackNow = false;  // the held "Look Back" command

  // The vehicle's motion, every physics step, for the chase camera's sway.
  Vector3 acceleration = Vector3::zero;  // m/s², in the vehicle's axes: forward only, at most 10
  Vector3 lastVelocity = Vector3::zero;  // m/s, in the vehicle's axes, last step
  Vector3 acceleration_Smoothed = Vector3::zero;  // acceleration smoothed over 0.3 s

  // Height (m) of the engine camera above the ground under it after this frame's placement in
  // TPS or TOP; infinite while no ground lies under it or occlusion is off.
  float groundClearance = Mathf::Infinity;

  // Builds the rig below this object: "Pivot", and below it "Camera" with a camera, an audio
  // listener and the tag "MainCamera"; cameras already below the rig are removed. A scene
  // builder calls it once after adding the component.
  void SetUpRig();

  // Follows the vehicle from now on (fitting the chase distance to its size when asked).
  void SetTarget(DVS_CarControllerV4* vehicle);
  // Stops following and leaves the rig where it is, at the scene root.
  void RemoveTarget();
  // The next mode the vehicle and the settings offer.
  void ChangeCamera();
  // Asks for a mode; it is put in force in the next after-update pass.
  void SetCameraMode(CameraMode mode) { cameraMode = mode; }
  // The field of view (degrees) the engine camera eases toward; the roadside camera sets it
  // every frame while it tracks.
  float TargetFieldOfView() const { return targetFieldOfView; }
  void SetTargetFieldOfView(float degrees) { targetFieldOfView = degrees; }
  void ToggleCamera(bool state) { isRendering = state; }
  void OrbitByDrag(const PointerEventData& pointer);
  void OrbitByAxes(float x, float y);
  // Fits the chase distance and height, over three seconds, to one body or several together.
  void AutoFocus(Transform* body);
  void AutoFocus(Transform* a, Transform* b);
  void AutoFocus(Transform* a, Transform* b, Transform* c);
  // Collision shake of the chase camera.
  void OnPlayerCollision(DVS_CarControllerV4* vehicle, const Collision& collision);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // Finds or makes the "Pivot" under the rig and sets it at the rig's origin, unturned.
  void EnsurePivot();
  void OnChangeCamera() { ChangeCamera(); }
  void OnLookBack(bool state) { lookBackNow = state; }
  // Announces the rig, and, when the scene already names a player vehicle, follows it.
  void Announce();

  bool ModeAvailable(int count);
  void ApplyCameraMode();
  void ResetCamera();
  void TPS();
  void FPS();
  void TOP();
  // Hangs the rig at `parent`'s origin, unturned.
  void AttachTo(Transform* parent);
  // Puts the rig at the anchor's place and turn.
  void FollowAnchor(const Component* anchor);
  void OrbitBookkeeping();
  // The point the chase camera hangs behind and looks over: above the vehicle by the chase
  // height, so a line from it to the camera does not start in the ground the vehicle stands on.
  Vector3 CameraTargetPoint() const;
  // The first non-trigger hit between `from` and `to` that is not part of the vehicle.
  bool Occluder(const Vector3& from, const Vector3& to, Vector3& point, Vector3& normal) const;
  // The highest ground under `eye`: terrains and whatever a downward line from `top` meets.
  bool GroundUnder(const Vector3& eye, float top, float& height) const;
  // Lifts the rig so the engine camera stays clear of the ground under it.
  void KeepAboveGround();
  void StartAutoFocus(float size);

  CameraMode lastCameraMode = CameraMode::TPS;  // the mode last put in force
  bool occluded = false;
  float autoChangeTimer = 0.0f;  // seconds since the last automatic change
  float topZOffset = 0.0f;  // m, the present TOP look-ahead
  Vector3 topTargetPosition = Vector3::zero;
  int lookDirection = 1;  // 1 looks along the vehicle, -1 back
  Quaternion lastTPSRotation = Quaternion::identity;  // last frame's chase rotation, before pitch and tilt
  float tiltAngle = 0.0f;  // degrees
  float targetFieldOfView = 60.0f;  // degrees (TOP: orthographic size, m) the camera eases toward
  int cameraSwitchCount = 0;  // place in the mode cycle, 0..5
  Vector3 accelerationVelocity = Vector3::zero;  // smoothing state of acceleration_Smoothed
  Vector3 collisionDirection = Vector3::zero;  // last collision impulse in camera axes, / 30
  Vector3 collisionPositionOffset = Vector3::zero;
  Quaternion collisionRotationOffset = Quaternion::identity;
  float orbitYaw = 0.0f;    // degrees; 0: no orbit
  float orbitPitch = 0.0f;  // degrees
  float orbitResetTimer = 0.0f;  // seconds before the orbit may reset
  float lastOrbitYaw = 0.0f;
  float lastOrbitPitch = 0.0f;
  // Whether the event handlers are attached; a copy starts without them.
  struct Subscribed {
    bool value = false;
    Subscribed() = default;
    Subscribed(const Subscribed&) {}
    Subscribed& operator=(const Subscribed&) { return *this; }
  } subscribed;
  // The static events heard while enabled: the player's collisions, change camera, look back.
  static const EventLink<DVS_Camera> kHeardEvents[];
};

inline constexpr std::string_view kCameraModeNames[] = {"TPS", "FPS", "WHEEL", "FIXED", "CINEMATIC", "TOP"};
constexpr std::span<const std::string_view> EnumNames(DVS_Camera::CameraMode) { return kCameraModeNames; }

}  // namespace cw
