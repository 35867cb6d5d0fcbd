#pragma once
// A vehicle's collision damage, owned by its controller (its field `damage`): a hard enough
// hit pushes the vertices of the body meshes near the contact in toward the vehicle's middle,
// knocks wheels out of place (tearing one off when pushed too far), weakens hinged parts and
// breaks lamps. Dents are worked out in a copy of the vertices and carried to the visible
// meshes at once (Fast) or over a second (Accurate); a repair restores everything step by step.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/damage/FreshVector.h"

namespace cw {

class Collision;
class MeshFilter;
struct RaycastHit;
class DVS_CarControllerV4;
class DVS_DetachablePart;
class DVS_Octree;
class DVS_WheelCollider;

class DVS_Damage {
 public:
  enum class DeformationMode { Accurate = 0, Fast = 1 };

  struct OriginalMeshVerts {
    std::vector<Vector3> meshVerts;  // mesh-local vertex positions
  };
  struct OriginalWheelPos {
    Vector3 wheelPosition;      // local position of the wheel's object
    Quaternion wheelRotation;   // its local rotation (kept, not read back)
  };

  // Lamps break and mend through these hooks: the lamps' library, above this one, sets them
  // when it loads (DVS_LampDamage). Unset, no lamp breaks.
  struct LampHooks {
    void (*damageLamps)(DVS_Damage& damage, const Vector3& contactPoint, float impulse) = nullptr;
    void (*repairLamps)(DVS_Damage& damage) = nullptr;
  };
  static LampHooks lampHooks;

  DVS_Damage();
  ~DVS_Damage();
  DVS_Damage(const DVS_Damage& other);
  DVS_Damage& operator=(const DVS_Damage& other);

  // ================================================================ settings
  Ptr<DVS_CarControllerV4> carController;  // the owner, set by Initialize
  bool automaticInstallation = true;       // Initialize gathers meshes, parts and wheels itself
  bool meshDeformation = true;
  DeformationMode deformationMode = DeformationMode::Fast;
  LayerMask damageFilter{LayerMask::kEverything};  // only hits of objects on these layers dent
  float damageRadius = 0.75f;     // mesh-local units about the hit within which vertices move
  float damageMultiplier = 1.0f;  // scale of vertex pushes
  float maximumDamage = 0.5f;     // farthest a vertex or wheel gets from its place; <= 0: no limit
  bool recalculateNormals = true;
  bool recalculateBounds = true;
  bool wheelDamage = true;
  float wheelDamageRadius = 1.0f;  // m
  float wheelDamageMultiplier = 1.0f;
  bool wheelDetachment = true;     // wheels pushed beyond maximumDamage come off
  bool lightDamage = true;
  float lightDamageRadius = 0.5f;  // m
  float lightDamageMultiplier = 1.0f;
  bool partDamage = true;
  float partDamageRadius = 1.0f;  // m
  float partDamageMultiplier = 1.0f;
  std::vector<Ptr<MeshFilter>> meshFilters;
  std::vector<Ptr<DVS_DetachablePart>> detachableParts;
  std::vector<Ptr<DVS_WheelCollider>> wheels;

  // ================================================================ state
  bool repairNow = false;  // a repair is asked for; cleared once it is done
  bool repaired = true;    // nothing is left to repair
  // m: how far the vertex moved most lies from its undamaged place on the visible meshes, as
  // the last carry-over or repair step left them (for the HUD, tools and scripts).
  float deepestDent = 0.0f;
  FreshVector<OriginalMeshVerts> originalMeshData;  // one per mesh filter: undamaged vertices
  FreshVector<OriginalMeshVerts> damagedMeshData;   // one per mesh filter: where they are pushed to
  FreshVector<OriginalWheelPos> originalWheelData;
  FreshVector<OriginalWheelPos> damagedWheelData;
  FreshVector<std::unique_ptr<DVS_Octree>> octrees;  // one per mesh filter, built on first use

  void Initialize(DVS_CarControllerV4* owner);
  void SetMeshFilters(std::span<MeshFilter* const> filters);
  void SetDetachableParts(std::span<DVS_DetachablePart* const> parts);
  void SetWheels(std::span<DVS_WheelCollider* const> list);

  // A collision of the owner; a ray hit with its impulse given.
  void ApplyCollision(const Collision& collision);
  void ApplyRayHit(const RaycastHit& hit, float impulse);
  // Every frame, in this order, while the owner uses damage.
  void UpdateRepair();
  void UpdateDamage();

  // The pieces, each with a clamped impulse; public for tests and tools.
  void DamageMesh(float impulse);
  void DamageWheel(float impulse);
  void DamagePart(float impulse);
  void DamageLight(float impulse);
  void DetachWheel(DVS_WheelCollider* wheel);
  // The nearest vertex to a mesh-local point in mesh `index`'s index ("Invalid Octree or mesh
  // index." and zero for a slot with none).
  Vector3 FindNearest(int index, const Vector3& point) const;

  bool initialized() const { return state.initialized; }
  bool deformationPending() const { return state.deformationPending; }
  bool deformationApplied() const { return state.deformationApplied; }
  float deformationTime() const { return state.deformationTime; }
  Vector3 contactPoint() const { return state.contactPoint; }
  std::span<const Vector3> contactPoints() const { return state.contactPoints; }
  float minimumImpulse() const { return state.minimumImpulse; }
  float repairTolerance() const { return state.repairTolerance; }

  void VisitFields(FieldVisitor& v);

 private:
  void GatherMeshFilters();
  void CaptureMeshes();
  void CaptureWheels();
  bool MeshesCaptured() const { return !originalMeshData.empty(); }
  // Starts a hit's damage with a clamped impulse from contact points already stored.
  void Hit(float impulse);

  // Run-time state; a copy starts afresh.
  struct State {
    bool initialized = false;
    float minimumImpulse = 0.5f;     // hits counting for less do nothing
    float repairTolerance = 0.002f;  // closer than this to its place a vertex or wheel is repaired
    bool deformationPending = false;  // damage worked out, not yet all carried to the meshes
    bool deformationApplied = true;   // the carry-over has run for the present damage
    float deformationTime = 0.0f;     // s spent carrying damage over (Accurate)
    Vector3 contactPoint = Vector3::zero;  // world: the last damaging hit
    std::vector<Vector3> contactPoints;    // world: the points of the last hit

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
};

inline constexpr std::string_view kDeformationModeNames[] = {"Accurate", "Fast"};
constexpr std::span<const std::string_view> EnumNames(DVS_Damage::DeformationMode) { return kDeformationModeNames; }

}  // namespace cw
