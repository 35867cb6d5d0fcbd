/*
 * Dents a vehicle's meshes, shifts its wheels and weakens its detachable parts after a hit, and
 * undoes this on repair. ApplyCollision and ApplyRayHit reduce their input to contact points and
 * an impulse, which Hit passes to the damage methods. Dents and wheel shifts are first written to
 * target data; UpdateDamage then moves the live meshes and wheels toward those targets, while
 * UpdateRepair moves them toward the captured originals. The mesh and wheel data run parallel to
 * their lists by index. Hits and updates before Initialize have no effect.
 */
#include "game/damage/DVS_Damage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/damage/DVS_DetachablePart.h"
#include "game/damage/DVS_Octree.h"
#include "game/damage/DamageModel.h"
#include "game/vehicle/DVS_BoundsUtility.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

namespace {

// Seconds⁻¹: how fast Accurate mode eases vertices and wheels toward their targets.
constexpr float kEaseRate = 5.0f;
// A smooth carry-over runs this long from its first frame.
constexpr float kAccurateSeconds = 1.0f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A vector of length 1e-5 or less gives zero instead of a division by almost nothing; a zero
// direction then pushes nothing.
Vector3 NormalizedOrZero(const Vector3& v) {
  const float length = v.magnitude();
  return length > 1e-5f ? v / length : Vector3::zero;
}

// The share of the way toward a target covered this frame: all of it in Fast mode. Never
// past the target, however long the frame.
float EaseShare(DVS_Damage::DeformationMode mode) {
  if (mode == DVS_Damage::DeformationMode::Fast) return 1.0f;
  // A frame of 0.02 s covers 0.02 * 5 = 0.1 of the way that is left; from 0.2 s on the clamp makes
  // it the whole way.
  return std::clamp(Time::deltaTime() * kEaseRate, 0.0f, 1.0f);
}

// The box a wheel fills, in the world, at its present pose.
Bounds WheelBounds(DVS_WheelCollider& wheel) {
  WheelCollider* collider = wheel.WheelColliderComponent();
  // Without a collider the wheel counts as a single point at its transform.
  if (!collider) return Bounds(wheel.transform()->position(), Vector3::zero);
  Vector3 centre;
  Quaternion rotation;
  collider->GetWorldPose(centre, rotation);
  // The box is a cube with sides of twice the radius, whatever the wheel's width; the rotation is
  // fetched because the call returns it, and is not used.
  const float r = collider->radius;
  return Bounds(centre, Vector3(2.0f * r, 2.0f * r, 2.0f * r));
}

// The box a part fills. Its collider is off while the part hangs on (the hull takes the hits)
// and an engine collider that is off has no shape in the world: then the part's drawn box
// stands for it, wherever the part hangs now.
Bounds PartBounds(const DVS_DetachablePart& part, const Collider& collider) {
  if (collider.enabled() && collider.gameObject()->activeInHierarchy()) return collider.bounds();
  const Bounds drawn = DVS_BoundsUtility::GetBounds(part.transform());
  if (drawn.extents != Vector3::zero) return drawn;
  return Bounds(collider.transform()->position(), Vector3::zero);
}

}  // namespace

// Static, so one set of hooks serves all vehicles. An unset hook is skipped.
DVS_Damage::LampHooks DVS_Damage::lampHooks;

DVS_Damage::DVS_Damage() = default;
DVS_Damage::~DVS_Damage() = default;
DVS_Damage::DVS_Damage(const DVS_Damage& other) = default;
DVS_Damage& DVS_Damage::operator=(const DVS_Damage& other) = default;

// ---------------------------------------------------------------- set-up

void DVS_Damage::Initialize(DVS_CarControllerV4* owner) {
  carController = owner;
  if (!owner) return;
  // With automatic installation off the lists stay as the setters filled them, and the component
  // still counts as initialized.
  if (automaticInstallation) {
    GameObject* vehicle = owner->gameObject();
    if (meshDeformation) GatherMeshFilters();
    if (partDamage) SetDetachableParts(vehicle->GetComponentsInChildren<DVS_DetachablePart>());
    if (wheelDamage) SetWheels(vehicle->GetComponentsInChildren<DVS_WheelCollider>());
  }
  state.initialized = true;
}

void DVS_Damage::GatherMeshFilters() {
  DVS_CarControllerV4* owner = carController.get();
  // Wheel models roll; they are never dented.
  std::vector<const Transform*> wheelModels = {owner->FrontLeftWheelTransform.get(), owner->FrontRightWheelTransform.get(),
                                               owner->RearLeftWheelTransform.get(), owner->RearRightWheelTransform.get()};
  for (const Ptr<Transform>& extra : owner->ExtraRearWheelsTransform) wheelModels.push_back(extra.get());
  // True for a wheel model's own transform and for whatever hangs below it; wheel slots left null
  // are passed over.
  auto onWheel = [&](const Transform* t) {
    for (const Transform* wheel : wheelModels) {
      if (wheel && (t == wheel || t->IsChildOf(wheel))) return true;
    }
    return false;
  };
  meshFilters.clear();
  for (MeshFilter* filter : owner->gameObject()->GetComponentsInChildren<MeshFilter>(true)) {
    // Every engine mesh keeps its vertices readable, so none is refused for want of them.
    if (!filter->sharedMesh || onWheel(filter->transform())) continue;
    meshFilters.push_back(filter);
  }
}

void DVS_Damage::SetMeshFilters(std::span<MeshFilter* const> filters) {
  meshFilters.assign(filters.begin(), filters.end());
  // The captures and octrees belong to the old list by index, so they must go with it. The next
  // mesh hit or UpdateDamage captures afresh, and octrees are rebuilt as hits need them.
  originalMeshData.clear();
  damagedMeshData.clear();
  octrees.clear();
}

void DVS_Damage::SetDetachableParts(std::span<DVS_DetachablePart* const> parts) {
  detachableParts.assign(parts.begin(), parts.end());
}

void DVS_Damage::SetWheels(std::span<DVS_WheelCollider* const> list) {
  wheels.assign(list.begin(), list.end());
  // Dropping the captures makes their size differ from a non-empty wheel list, which is the sign
  // for DamageWheel and UpdateRepair to capture again.
  originalWheelData.clear();
  damagedWheelData.clear();
}

void DVS_Damage::CaptureMeshes() {
  originalMeshData.clear();
  damagedMeshData.clear();
  originalMeshData.resize(meshFilters.size());
  damagedMeshData.resize(meshFilters.size());
  for (size_t i = 0; i < meshFilters.size(); ++i) {
    MeshFilter* filter = meshFilters[i].get();
    // A missing filter or mesh leaves empty arrays in its place, so later entries keep their
    // index.
    if (!filter || !filter->sharedMesh) continue;
    // The vertices as they are now become the shape that repair returns to, so capturing has to
    // happen before the first dent reaches the mesh.
    originalMeshData[i].meshVerts = filter->mesh()->vertices;
    damagedMeshData[i].meshVerts = originalMeshData[i].meshVerts;
  }
}

void DVS_Damage::CaptureWheels() {
  originalWheelData.clear();
  damagedWheelData.clear();
  originalWheelData.resize(wheels.size());
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (const DVS_WheelCollider* wheel = wheels[i].get()) {
      // Wheel places are kept in the space of the parent, so they stay valid while the vehicle
      // drives.
      originalWheelData[i] = {wheel->transform()->localPosition(), wheel->transform()->localRotation()};
    }
  }
  damagedWheelData.assign(originalWheelData.begin(), originalWheelData.end());
}

// ---------------------------------------------------------------- hits

void DVS_Damage::ApplyCollision(const Collision& collision) {
  DVS_CarControllerV4* owner = carController.get();
  if (!state.initialized || !owner || !owner->useDamage) return;
  if (collision.gameObject && !damageFilter.Contains(collision.gameObject->layer())) return;
  // A mass of -1 stands for an other side without a rigidbody.
  const float otherMass = collision.rigidbody ? collision.rigidbody->mass() : -1.0f;
  const float impulse = damage_model::ClampImpulse(damage_model::CollisionImpulse(collision.impulse.magnitude(), otherMass),
                                                   state.minimumImpulse);
  // Written as a negated comparison so that an impulse that is not a number is turned away along
  // with zero and negative ones.
  if (!(impulse > 0.0f)) return;
  // Points that are not numbers say nothing of where the hit was.
  state.contactPoints.clear();
  for (const ContactPoint& contact : collision.contacts) {
    if (Finite(contact.point)) state.contactPoints.push_back(contact.point);
  }
  if (state.contactPoints.empty()) return;
  Vector3 sum = Vector3::zero;
  for (const Vector3& p : state.contactPoints) sum += p;
  // The mean of the points: contacts at x = 0 and x = 2 make a hit at x = 1. The check for an
  // empty list above keeps this from dividing by zero.
  state.contactPoint = sum / static_cast<float>(state.contactPoints.size());
  Hit(impulse);
}

void DVS_Damage::ApplyRayHit(const RaycastHit& hit, float impulse) {
  if (!state.initialized) return;
  // A ray hit brings its impulse ready-made, so just the clamp is applied, and its single point
  // serves as the mean.
  impulse = damage_model::ClampImpulse(impulse, state.minimumImpulse);
  if (!(impulse > 0.0f) || !Finite(hit.point)) return;
  state.contactPoints.clear();
  state.contactPoints.push_back(hit.point);
  state.contactPoint = hit.point;
  Hit(impulse);
}

void DVS_Damage::Hit(float impulse) {
  // A new hit cancels a repair under way; what was not yet mended stays as damage.
  repairNow = false;
  repaired = false;
  // UpdateDamage works only with pending set and applied clear, so this pair starts it.
  state.deformationPending = true;
  state.deformationApplied = false;
  if (meshDeformation && !meshFilters.empty()) DamageMesh(impulse);
  if (wheelDamage && !wheels.empty()) DamageWheel(impulse);
  if (partDamage && !detachableParts.empty()) DamagePart(impulse);
  if (lightDamage && lampHooks.damageLamps) DamageLight(impulse);
}

// ---------------------------------------------------------------- meshes

void DVS_Damage::DamageMesh(float impulse) {
  DVS_CarControllerV4* owner = carController.get();
  if (!state.initialized || !owner || meshFilters.empty()) return;
  if (!MeshesCaptured()) CaptureMeshes();
  const Transform* vehicle = owner->transform();
  // The hit as seen from the vehicle's origin, with length one. The dent below is this direction
  // subtracted, so a hit right at the origin gives zero and leaves the vertices unmoved.
  const Vector3 direction = NormalizedOrZero(vehicle->InverseTransformPoint(state.contactPoint));
  if (octrees.size() != meshFilters.size()) {
    octrees.clear();
    octrees.resize(meshFilters.size());
  }
  const float scale = impulse * (damageMultiplier / 10.0f);
  for (size_t i = 0; i < meshFilters.size(); ++i) {
    MeshFilter* filter = meshFilters[i].get();
    if (!filter || !filter->sharedMesh || !filter->gameObject()->activeInHierarchy()) continue;
    std::vector<Vector3>& damaged = damagedMeshData[i].meshVerts;
    const std::vector<Vector3>& original = originalMeshData[i].meshVerts;
    if (damaged.size() != original.size()) continue;
    // The tree is filled when a mesh is first reached here and serves to turn away meshes too far
    // from the hit; the dents themselves are computed from the target vertices.
    if (!octrees[i]) {
      octrees[i] = std::make_unique<DVS_Octree>(filter);
      for (const Vector3& v : filter->mesh()->vertices) octrees[i]->Insert(v);
    }
    // The hit in the mesh's own space, where its vertices and the distances to them are measured.
    const Vector3 p = filter->transform()->InverseTransformPoint(state.contactPoint);
    if ((octrees[i]->FindNearest(p) - p).magnitude() > damageRadius) continue;
    const float radiusSqr = damageRadius * damageRadius;
    for (size_t k = 0; k < damaged.size(); ++k) {
      Vector3& v = damaged[k];
      const float dSqr = (v - p).sqrMagnitude();
      if (!(dSqr <= radiusSqr)) continue;
      const float falloff = damage_model::Falloff(std::sqrt(dSqr), damageRadius);
      // With impulse 5 and multiplier 1 the scale is 5 * 0.1 = 0.5, so a vertex with falloff 0.5
      // is moved by 0.25. The move starts from the previous target, so hits add up, while the
      // limit is taken against the original vertex and thus bounds the sum and not the single hit.
      v = damage_model::LimitOffset(v - direction * (falloff * scale), original[k], maximumDamage);
    }
  }
}

Vector3 DVS_Damage::FindNearest(int index, const Vector3& point) const {
  // An octree exists once DamageMesh has reached that mesh, so a valid index can still end here
  // before the first hit.
  if (index < 0 || static_cast<size_t>(index) >= octrees.size() || !octrees[static_cast<size_t>(index)]) {
    Debug::LogWarning("Invalid Octree or mesh index.");
    return Vector3::zero;
  }
  return octrees[static_cast<size_t>(index)]->FindNearest(point);
}

// ---------------------------------------------------------------- wheels

void DVS_Damage::DamageWheel(float impulse) {
  DVS_CarControllerV4* owner = carController.get();
  if (!state.initialized || !owner) return;
  if (originalWheelData.size() != wheels.size()) CaptureWheels();
  const Vector3 direction = NormalizedOrZero(state.contactPoint - owner->transform()->position());
  const float radiusSqr = wheelDamageRadius * wheelDamageRadius;
  for (size_t i = 0; i < wheels.size(); ++i) {
    DVS_WheelCollider* wheel = wheels[i].get();
    if (!wheel || !wheel->gameObject()->activeInHierarchy()) continue;
    // A hit inside the box is its own closest point, which makes the distance zero.
    const Vector3 closest = WheelBounds(*wheel).ClosestPoint(state.contactPoint);
    const float s = (closest - state.contactPoint).sqrMagnitude();
    if (!(s < radiusSqr)) continue;
    // The helper takes the squared distance s together with the plain radius.
    const float amount = damage_model::WheelPush(s, wheelDamageRadius, impulse, wheelDamageMultiplier);
    // The wheel's place, in the space of whatever holds it.
    const Transform* holder = wheel->transform()->parent();
    // The target is stored in the parent's space but the push is a world direction, so the place
    // is taken to the world, moved and brought back.
    Vector3 world = holder ? holder->TransformPoint(damagedWheelData[i].wheelPosition) : damagedWheelData[i].wheelPosition;
    world -= direction * amount;
    const Vector3 moved = holder ? holder->InverseTransformPoint(world) : world;
    // Measured from the captured place and not from the last one, so small pushes add up: with a
    // maximum of 0.5, a wheel 0.6 away is too far. A maximum of zero or less turns this test off.
    const bool tooFar = maximumDamage > 0.0f &&
                        (moved - originalWheelData[i].wheelPosition).magnitude() > maximumDamage;
    if (tooFar && wheelDetachment) DetachWheel(wheel);
    damagedWheelData[i].wheelPosition = moved;
  }
}

void DVS_Damage::DetachWheel(DVS_WheelCollider* wheel) {
  DVS_CarControllerV4* owner = carController.get();
  // A detached wheel is inactive, so a second call returns here and makes no second loose wheel.
  if (!state.initialized || !wheel || !wheel->gameObject()->activeInHierarchy()) return;
  wheel->gameObject()->SetActive(false);
  Transform* model = wheel->wheelModel.get();
  if (model) {
    // The loose wheel takes the model's place; the model on the vehicle goes with its wheel.
    GameObject* loose = Instantiate(model->gameObject(), model->position(), model->rotation());
    loose->SetName(std::string(model->gameObject()->name()) + " (Detached)");
    loose->SetActive(true);
    auto* body = loose->AddComponent<Rigidbody>();
    // At least 1, so a collider with a tiny or zero mass still gives the loose body a usable one.
    if (const WheelCollider* collider = wheel->WheelColliderComponent()) body->SetMass(std::max(collider->mass, 1.0f));
    if (const Rigidbody* vehicleBody = owner ? owner->Rigidbody() : nullptr) {
      // The velocity of the vehicle at the wheel's own spot, which includes the part due to its
      // turning, so the wheel leaves at the speed it had.
      body->SetVelocity(vehicleBody->GetPointVelocity(model->position()));
    }
    GameObject* child = GameObject::Create("Mesh Collider", loose->transform());
    child->transform()->SetPosition(DVS_BoundsUtility::GetBoundsCenter(loose->transform()));
    if (MeshFilter* biggest = DVS_BoundsUtility::GetBiggestMesh(loose->transform()); biggest && biggest->sharedMesh) {
      // The collider child takes the mesh's rotation because the vertices handed over below are in
      // that mesh's space.
      child->transform()->SetRotation(biggest->transform()->rotation());
      auto* shape = child->AddComponent<MeshCollider>();
      shape->convex = true;
      shape->SetMesh(biggest->sharedMesh->vertices, biggest->sharedMesh->triangles);
    }
    model->gameObject()->SetActive(false);
  }
  // Stays set until UpdateRepair clears it.
  if (owner) owner->ESPBroken = true;
}

// ---------------------------------------------------------------- parts and lamps

void DVS_Damage::DamagePart(float impulse) {
  if (!state.initialized) return;
  const Vector3 hit = state.contactPoint;
  const float radiusSqr = partDamageRadius * partDamageRadius;
  for (const Ptr<DVS_DetachablePart>& handle : detachableParts) {
    DVS_DetachablePart* part = handle.get();
    if (!part || !part->gameObject()->activeInHierarchy() || part->broken) continue;
    // With a collider, the distance runs to the part's box and the loss depends on it. Without
    // one, the distance runs to the part's pivot and the loss is flat: strength 100 hit with
    // impulse 5 drops to 100 - 10 * 5 = 50, and never below zero.
    if (const Collider* collider = part->partCollider.get()) {
      const float s = (PartBounds(*part, *collider).ClosestPoint(hit) - hit).sqrMagnitude();
      if (!(s <= radiusSqr)) continue;
      part->strength =
          damage_model::StrengthAfterHit(part->strength, 10.0f, partDamageMultiplier, impulse, s, partDamageRadius);
    } else {
      if (!((part->transform()->position() - hit).sqrMagnitude() < radiusSqr)) continue;
      part->strength = std::max(0.0f, part->strength - 10.0f * impulse);
    }
    // Called after the strength has changed, and just for parts within reach, so the joint is
    // judged by the new value.
    part->CheckJoint();
  }
}

void DVS_Damage::DamageLight(float impulse) {
  if (state.initialized && lampHooks.damageLamps) lampHooks.damageLamps(*this, state.contactPoint, impulse);
}

// ---------------------------------------------------------------- every frame

void DVS_Damage::UpdateDamage() {
  if (!state.initialized) return;
  // Runs even with no hit pending, so the originals are normally taken while the meshes are still
  // whole.
  if (!MeshesCaptured() && !meshFilters.empty()) CaptureMeshes();
  if (!state.deformationPending || state.deformationApplied) return;
  state.deformationApplied = true;
  state.deformationTime += Time::deltaTime();
  const float share = EaseShare(deformationMode);

  float deepestSqr = 0.0f;
  for (size_t i = 0; i < meshFilters.size() && i < damagedMeshData.size(); ++i) {
    MeshFilter* filter = meshFilters[i].get();
    if (!filter || !filter->sharedMesh) continue;
    Mesh* mesh = filter->mesh();
    const std::vector<Vector3>& target = damagedMeshData[i].meshVerts;
    if (mesh->vertices.size() != target.size()) continue;
    const std::vector<Vector3>& original = originalMeshData[i].meshVerts;
    for (size_t k = 0; k < target.size(); ++k) {
      Vector3& v = mesh->vertices[k];
      // Covers a share of the remaining gap, so steps shrink: with a share of 0.1, a gap of 1
      // closes by 0.1 and then by 0.09. A share of 1 lands on the target.
      v += (target[k] - v) * share;
      // The largest squared offset is kept over all meshes and its root taken once after the loop.
      if (k < original.size()) deepestSqr = std::max(deepestSqr, (v - original[k]).sqrMagnitude());
    }
    if (recalculateNormals) mesh->RecalculateNormals();
    if (recalculateBounds) mesh->RecalculateBounds();
    mesh->MarkChanged();
  }
  deepestDent = std::sqrt(deepestSqr);
  for (size_t i = 0; i < wheels.size() && i < damagedWheelData.size(); ++i) {
    DVS_WheelCollider* wheel = wheels[i].get();
    if (!wheel) continue;
    Transform* t = wheel->transform();
    const Vector3 moved = t->localPosition() + (damagedWheelData[i].wheelPosition - t->localPosition()) * share;
    // A wheel already in place is left alone, which spares its collider a needless change notice.
    if (moved == t->localPosition()) continue;
    t->SetLocalPosition(moved);
    if (WheelCollider* collider = wheel->WheelColliderComponent()) collider->PlaceChanged();
  }

  // Easing stops by time and not by arrival. With frames of 0.02 s, about fifty steps of 0.1 leave
  // 0.9^50, some 0.005, of the gap.
  if (deformationMode == DeformationMode::Accurate && state.deformationTime <= kAccurateSeconds) {
    state.deformationApplied = false;  // again next frame
  } else {
    state.deformationPending = false;
    state.deformationTime = 0.0f;
  }
}

void DVS_Damage::UpdateRepair() {
  if (!state.initialized || !repairNow || repaired) return;
  if (!MeshesCaptured() && !meshFilters.empty()) CaptureMeshes();
  // Assumed done until a vertex or wheel is found outside the tolerance below. In Fast mode the
  // share is 1, so one call normally suffices; Accurate mode takes several.
  repaired = true;
  const float share = EaseShare(deformationMode);
  const float toleranceSqr = state.repairTolerance * state.repairTolerance;

  float deepestSqr = 0.0f;
  for (size_t i = 0; i < meshFilters.size() && i < originalMeshData.size(); ++i) {
    MeshFilter* filter = meshFilters[i].get();
    if (!filter || !filter->sharedMesh) continue;
    Mesh* mesh = filter->mesh();
    const std::vector<Vector3>& original = originalMeshData[i].meshVerts;
    if (mesh->vertices.size() != original.size()) continue;
    for (size_t k = 0; k < original.size(); ++k) {
      Vector3& v = mesh->vertices[k];
      v += (original[k] - v) * share;
      const float offSqr = (v - original[k]).sqrMagnitude();
      if (offSqr >= toleranceSqr) repaired = false;
      deepestSqr = std::max(deepestSqr, offSqr);
    }
    // The targets follow the mended mesh; otherwise a later hit would start from the old dents and
    // UpdateDamage would bring them back.
    damagedMeshData[i].meshVerts.assign(mesh->vertices.begin(), mesh->vertices.end());
    if (recalculateNormals) mesh->RecalculateNormals();
    if (recalculateBounds) mesh->RecalculateBounds();
    mesh->MarkChanged();
  }

  deepestDent = std::sqrt(deepestSqr);
  if (originalWheelData.size() != wheels.size()) CaptureWheels();
  DVS_CarControllerV4* owner = carController.get();
  for (size_t i = 0; i < wheels.size(); ++i) {
    DVS_WheelCollider* wheel = wheels[i].get();
    if (!wheel) continue;
    Transform* t = wheel->transform();
    const Vector3 home = originalWheelData[i].wheelPosition;
    const Vector3 before = t->localPosition();
    const Quaternion turned = t->localRotation();
    // The position eases home over the calls, while the rotation below is set to identity at once.
    t->SetLocalPosition(before + (home - before) * share);
    if ((t->localPosition() - home).sqrMagnitude() >= toleranceSqr) repaired = false;
    damagedWheelData[i].wheelPosition = t->localPosition();
    t->SetLocalRotation(Quaternion::identity);
    // Either a move or a turn counts, compared with the pose read before this step.
    const bool placeChanged = t->localPosition() != before || turned != Quaternion::identity;
    // Brings back a wheel and model that DetachWheel switched off.
    if (!wheel->gameObject()->activeSelf()) wheel->gameObject()->SetActive(true);
    if (Transform* model = wheel->wheelModel.get(); model && !model->gameObject()->activeSelf()) {
      model->gameObject()->SetActive(true);
    }
    if (WheelCollider* collider = wheel->WheelColliderComponent(); collider && placeChanged) collider->PlaceChanged();
    if (owner) owner->ESPBroken = false;
    wheel->Inflate();
  }

  for (const Ptr<DVS_DetachablePart>& part : detachableParts) {
    // Runs on each pass of a repair, so in Accurate mode a part's Repair is called repeatedly
    // until the meshes and wheels are home.
    if (part) part->Repair();
  }
  if (lampHooks.repairLamps) lampHooks.repairLamps(*this);
  // While something is still out of tolerance the request stays up, and the next call carries on
  // from there.
  if (repaired) repairNow = false;
}

void DVS_Damage::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, carController);
  CW_FIELD(v, automaticInstallation);
  CW_FIELD(v, meshDeformation);
  CW_FIELD(v, deformationMode);
  CW_FIELD(v, damageRadius);
  CW_FIELD(v, damageMultiplier);
  CW_FIELD(v, maximumDamage);
  CW_FIELD(v, repairNow);
  CW_FIELD(v, repaired);
  CW_FIELD(v, deepestDent);
  // This value lives inside state, so its name is given by hand instead of through the macro.
  v("contactPoint", state.contactPoint);
  CW_FIELD(v, recalculateNormals);
  CW_FIELD(v, recalculateBounds);
  CW_FIELD(v, wheelDamage);
  CW_FIELD(v, wheelDamageRadius);
  CW_FIELD(v, wheelDamageMultiplier);
  CW_FIELD(v, wheelDetachment);
  CW_FIELD(v, lightDamage);
  CW_FIELD(v, lightDamageRadius);
  CW_FIELD(v, lightDamageMultiplier);
  CW_FIELD(v, partDamage);
  CW_FIELD(v, partDamageRadius);
  CW_FIELD(v, partDamageMultiplier);
  CW_FIELD(v, meshFilters);
  CW_FIELD(v, detachableParts);
  CW_FIELD(v, wheels);
}

}  // namespace cw
