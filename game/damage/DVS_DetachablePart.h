#pragma once
// A body part hinged to its vehicle by a configurable joint (hood, trunk, door, bumper): held
// locked until collision damage lowers its strength, then let swing within the joint's
// authored limits, and at last torn off to fall, and put out of sight a few seconds later.
// A repair puts it back on its hinge, whole and locked. Only a loose part has work each frame.

#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/math/Vector3.h"
#include "game/damage/DVS_JointSnapshot.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class Collider;
class ConfigurableJoint;
class Rigidbody;
class Transform;

class DVS_DetachablePart final : public DVS_Core {
  CW_COMPONENT(DVS_DetachablePart)

 public:
  enum class DetachablePartType { Hood = 0, Trunk = 1, Door = 2, Bumper_F = 3, Bumper_R = 4 };

  // ================================================================ settings
  Ptr<Transform> COM;            // optional centre-of-mass marker
  Ptr<Collider> partCollider;    // off while the part is on; the first collider on or below it if unset
  DetachablePartType partType = DetachablePartType::Hood;  // a label for set-up and tools
  bool lockAtStart = true;       // lock the joint after the first physics step
  bool isBreakable = true;       // the part can come off
  int loosePoint = 65;           // strength at or below which the joint lets the part swing
  int detachPoint = 0;           // strength at or below which a breakable part comes off
  float deactiveAfterSeconds = 5.0f;   // seconds from coming off to being put out of sight
  Vector3 addTorqueAfterLoose = Vector3::zero;  // N·m of relative torque per m/s of forward speed, once loose

  // ================================================================ state
  float strength = 100.0f;  // what is left of the part, 0..100
  bool broken = false;      // the part has come off

  // The hinge and the part's body: found on the part or its parents (inactive included) on
  // first use, or set.
  ConfigurableJoint* Joint();
  void SetJoint(ConfigurableJoint* joint) { state.joint = joint; }
  cw::Rigidbody* Rigidbody();
  void SetRigidbody(cw::Rigidbody* body);
  float initialStrength() const { return state.initialStrength; }
  // Locked on its hinge: riding on its vehicle, its body and joint out of the physics world.
  bool restingOnHinge() const { return state.resting; }
  const DVS_JointSnapshot& jointSnapshot() const { return state.jointSnapshot; }

  // Looks at the strength again after damage: lets the part swing or tears it off.
  void CheckJoint();
  void ApplyImpact(float impulse);
  void Repair();
  // Authoring aid for a new part: its layer, a "COM" child, a joint to the vehicle's body and
  // a 35 kg body of its own.
  void SetUp();

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  static Coroutine LockAfterFirstStep(DVS_DetachablePart* part);
  static Coroutine DeactivateLater(DVS_DetachablePart* part, int detachment);
  void SetPartCollider(bool on);
  void RestOnHinge();
  void LeaveHinge();
  // A hinge made again after the part came off; false when nothing is left to hang it from.
  bool RebuildJoint();

  // Run-time state; a copy starts afresh and captures its own.
  struct State {
    Ptr<ConfigurableJoint> joint;
    Ptr<ConfigurableJoint> removedJoint;  // destroyed when the part came off; gone by the frame's end
    Ptr<cw::Rigidbody> rigidbody;
    DVS_JointSnapshot jointSnapshot;
    float initialStrength = 100.0f;
    bool started = false;
    bool resting = false;  // locked on its hinge, out of the physics world
    int detachments = 0;  // tells a pending put-away from one a repair has overtaken

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
};

inline constexpr std::string_view kDetachablePartTypeNames[] = {"Hood", "Trunk", "Door", "Bumper_F", "Bumper_R"};
constexpr std::span<const std::string_view> EnumNames(DVS_DetachablePart::DetachablePartType) {
  return kDetachablePartTypeNames;
}

}  // namespace cw
