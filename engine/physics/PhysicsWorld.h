#pragma once
// PhysicsWorld: the engine subsystem that runs Bullet. Each fixed step it pushes moved
// transforms and kinematic targets, runs the wheels, applies the gathered forces and drag,
// takes exactly one Bullet step of the fixed delta, clamps spin, writes poses back and
// delivers contacts. Components register themselves when enabled; shapes and compounds are
// settled lazily before the step or a query.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelRayShapes.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btStridingMeshInterface;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
class btCapsuleShape;
struct btBroadphaseProxy;
struct btOverlapFilterCallback;

namespace cw {

class Collider;
class ConfigurableJoint;
class Rigidbody;
class WheelCollider;
struct ColliderState;
struct PhysicsObjectTag;
struct PhysicsQueryFilter;
struct RigidbodyState;
struct WheelGroundCache;
struct WheelRestingNeighbours;

class PhysicsWorld final : public EngineSubsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The running engine's world, made on first use.
  static PhysicsWorld& Get();
  // The world if one exists (components going away after the world ask this).
  static PhysicsWorld* Current();

  void FixedStep() override;
  void AfterFixedSteps() override;
  void SceneUnloading(Scene& scene) override;
  void ObjectTeleported(GameObject& object) override;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  bool queriesHitTriggers = true;
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  // Whether colliders on these layers, with these exclusions, may touch.
  bool LayersCollide(int layerA, uint32_t excludeA, int layerB, uint32_t excludeB) const;

  // Pushes every moved transform to its body or static shape now.
  void SyncTransforms();

  // ---- queries (allocation-free) ----
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
               QueryTriggerInteraction triggers, RaycastHit& hit);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit);
  int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                    QueryTriggerInteraction triggers);
  // For the wheel solver: never triggers, never the colliders of `ignore`. While the wheels
  // step, a ray of a vehicle whose neighbours were gathered (GatherWheelNeighbours) and that
  // lies in the gathered box tests only those neighbours, not the whole world.
  bool RaycastIgnoring(const Vector3& from, const Vector3& dir, float maxDist, uint32_t mask,
                       const Rigidbody* ignore, RaycastHit& hit);
  bool SphereCastIgnoring(const Vector3& from, float radius, const Vector3& dir, float maxDist, uint32_t mask,
                          const Rigidbody* ignore, RaycastHit& hit);
  // A capsule between the centres of its two caps swept along `dir`; the colliders of `ignore`
  // (a character's own body) are passed through.
  bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& dir, float maxDist,
                   uint32_t mask, QueryTriggerInteraction triggers, const Rigidbody* ignore, RaycastHit& hit);

  // ---- registration, used by the physics components ----
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void MarkBodyDirty(Rigidbody* body);
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void MarkColliderDirty(Collider* collider);
  void AddJoint(ConfigurableJoint* joint);
  void RemoveJoint(ConfigurableJoint* joint);
  void MarkJointDirty(ConfigurableJoint* joint);
  // Teleports a body (and its Bullet pose) to where its transform is now.
  void TeleportBody(Rigidbody& body);
  // Settles pending shapes, attachments, bodies and joints.
  void Flush();

  // Counts, for tests and tools.
  size_t bodyCount() const { return bodies_.size(); }
  size_t colliderCount() const { return colliders_.size(); }
  btDiscreteDynamicsWorld* bulletWorld() const { return world_.get(); }

  // The collider a Bullet object and child or triangle index stand for.
  Collider* ResolveCollider(const btCollisionObject* object, int index) const;

 private:
  struct ContactRecord;
  struct ContactPairRecord;
  class FilterCallback;
  friend class FilterCallback;
  class DynamicsWorld;

  void SettleCollider(Collider* collider);
  void PlaceStaticObject(ColliderState& state);
  void RemoveOwnObject(ColliderState& state);
  void RebuildBody(RigidbodyState& state);
  void RemoveBodyFromWorld(RigidbodyState& state);
  void RebuildJoint(ConfigurableJoint* joint);
  void DetachColliderFromBody(ColliderState& state);
  void RetireShape(ColliderState& state);
  void PushTransforms();
  void PushBodyPose(RigidbodyState& state, bool resetVelocity);
  void ApplyForcesAndDrag(float dt);
  void WriteBack();
  void PlaceAttachedTriggers();
  void PlaceTriggersOf(RigidbodyState& body);
  void GatherContacts();
  void DeliverContacts();
  void DeliverTo(GameObject* object, int kind, const Collision* collision, Collider* other);
  void StepWheels(float dt);
  // One broadphase query for the box min..max that the wheels of `body` cover with their rays
  // this step.
  void GatherWheelNeighbours(const Rigidbody* body, const Vector3& min, const Vector3& max);
  // The triangles of `mesh` around the box min..max that the wheels of `vehicle` gathered in
  // an earlier step, gathered again (for a box grown by kWheelGroundMargin) when the box left
  // them or the mesh changed; null when the mesh has too many there to keep.
  const WheelGroundCache* CachedGround(RigidbodyState& vehicle, const btCollisionObject* mesh, const Vector3& min,
                                       const Vector3& max);
  // The resting objects around the box min..max that the wheels of `vehicle` gathered in an
  // earlier step, gathered again (for a box grown by kWheelRestingMargin) when the box left
  // them or the resting objects changed; null when there are too many there to keep.
  const WheelRestingNeighbours* RestingNeighbours(RigidbodyState& vehicle, const Vector3& min, const Vector3& max);
  // Counts a new resting generation when the broadphase's tree of resting objects gained or
  // lost any since the last step.
  void NoteRestingObjects();
  bool NeighbourRayQuery(const Vector3& from, const Vector3& dir, float maxDist, const PhysicsQueryFilter& filter,
                         RaycastHit& hit);
  void CheckColliderShapes();
  void SortBodies();
  bool RayQuery(const Vector3& from, const Vector3& dir, float maxDist, const PhysicsQueryFilter& filter, RaycastHit& hit);
  bool SweepQuery(const Vector3& from, float radius, const Vector3& dir, float maxDist, const PhysicsQueryFilter& filter,
                  RaycastHit& hit);
  bool HitTriggers(QueryTriggerInteraction triggers) const;
  Collider* ColliderById(uint32_t id) const;

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t ignoreMatrix_[32] = {};

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<FilterCallback> filter_;
  std::unique_ptr<btSphereShape> querySphere_;
  std::unique_ptr<btCapsuleShape> queryCapsule_;  // remade only when a cast asks for other sizes
  std::unique_ptr<btCollisionObject> queryObject_;

  std::vector<Rigidbody*> bodies_;           // written back in this order (parents first)
  std::vector<Collider*> colliders_;
  std::vector<WheelCollider*> wheels_;
  // The objects whose bounds meet the box one vehicle's wheel rays cover this step, other than
  // the vehicle itself: what its rays test. `body` null: nothing gathered (outside the wheels'
  // part of the step); `overflow`: more than fit, so the rays ask the whole world.
  // Of a triangle-mesh neighbour, the triangles in the box are gathered too (in the mesh's own
  // frame), so the rays test those few rather than walk the mesh's tree each.
  static constexpr int kMaxWheelNeighbours = 32;
  static constexpr int kMaxWheelTriangles = 64;
  static constexpr int kMaxWheelBoxes = 32;
  // How far (m) past the box its wheels' rays need a vehicle's ground triangles are gathered,
  // so that they serve the steps after too.
  static constexpr float kWheelGroundMargin = 1.0f;
  // How far (m) past that box a vehicle's resting neighbours are gathered.
  static constexpr float kWheelRestingMargin = 4.0f;
  // Of the broadphase's tree of resting objects as the wheels last saw it: its newest member and
  // how many; a change of either counts a new generation, and the vehicles' kept resting
  // neighbours of older ones are gathered again.
  const void* restingHead_ = nullptr;
  int restingLeaves_ = -1;
  uint64_t restingGeneration_ = 1;
  struct WheelNeighbours {
    const Rigidbody* body = nullptr;
    Vector3 min, max;
    int count = 0;
    bool overflow = false;
    const btCollisionObject* objects[kMaxWheelNeighbours] = {};
    // Per neighbour: its triangles and how many (in `triangle`, or the body's ground cache);
    // a count of -1: not gathered, ask Bullet.
    const WheelRayTriangle* meshTriangles[kMaxWheelNeighbours] = {};
    int triangleCount[kMaxWheelNeighbours] = {};
    // Of triangles kept in order of their least x: the widest along x (m); -1: not in order.
    float widestX[kMaxWheelNeighbours] = {};
    int triangles = 0;
    WheelRayTriangle triangle[kMaxWheelTriangles];
    // Per neighbour made of boxes alone: its first box and how many; -1: not gathered.
    int firstBox[kMaxWheelNeighbours] = {};
    int boxCount[kMaxWheelNeighbours] = {};
    int boxes = 0;
    WheelRayBox box[kMaxWheelBoxes];
  };
  WheelNeighbours wheelNeighbours_;
  std::vector<ConfigurableJoint*> joints_;
  std::vector<Collider*> pendingColliders_;
  std::vector<Rigidbody*> dirtyBodies_;
  std::vector<ConfigurableJoint*> dirtyJoints_;
  bool bodiesUnsorted_ = false;
  // Who may collide changed (matrix, a layer, excluded layers): contacts made under the old
  // rules are dropped before the next step and every body wakes to find its new ones.
  bool collisionRulesChanged_ = false;
  void ApplyCollisionRuleChange();
  // Shapes replaced or removed stay alive until the compounds that held them are rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
  std::vector<std::unique_ptr<btStridingMeshInterface>> retiredMeshes_;
  std::vector<std::shared_ptr<const void>> retiredData_;
  std::vector<std::vector<float>> retiredHeights_;

  // Collider ids: slot index in the low 20 bits, generation above.
  std::vector<Collider*> slots_;
  std::vector<uint16_t> generations_;
  std::vector<uint32_t> freeSlots_;

  // Contacts of the last two steps, sorted by pair key.
  std::vector<ContactRecord> points_;
  std::vector<ContactPairRecord> pairs_;
  std::vector<ContactPairRecord> previousPairs_;
  struct ContactEvent {
    int kind;  // 0 enter, 1 stay, 2 exit
    bool current;
    uint32_t pair;
  };
  std::vector<ContactEvent> events_;
  std::vector<PtrBase> deliveryScratch_;
  Collision collision_;
  bool delivering_ = false;
};

}  // namespace cw
