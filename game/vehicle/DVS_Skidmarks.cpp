/*
 * Turns a stream of contact points into a ribbon of quads. AddMark filters each point, writes it
 * to the slot given by its running number modulo the ring size, and works out its left and right
 * edges from the direction of travel. It only raises a dirty flag; RebuildMesh later reads the
 * ring and fills the mesh, so several marks in one frame cost one rebuild. Awake has to run first,
 * since it sizes the ring and fetches the mesh.
 */
#include "game/vehicle/DVS_Skidmarks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Skidmarks);

namespace {

constexpr float kZeroSqr = 9.99999944e-11f;  // a squared length below this is a zero vector
constexpr float kMaxSegment = 10.0f;         // m: marks farther apart are not joined

}  // namespace

Mesh* DVS_Skidmarks::mesh() const { return state.mesh.get(); }

void DVS_Skidmarks::Awake() {
  transform()->SetPositionAndRotation(Vector3::zero, Quaternion::identity);
  // At least one slot, because slot numbers are taken modulo the ring size.
  maxMarks = std::max(maxMarks, 1);
  skidmarks.assign(static_cast<size_t>(maxMarks), SkidSection{});
  state.meshFilter = GetComponent<MeshFilter>();
  if (MeshFilter* filter = state.meshFilter.get()) state.mesh = filter->mesh();
}

int DVS_Skidmarks::AddMark(const Vector3& position, const Vector3& normal, float intensity, float width,
                           int previousIndex) {
  if (skidmarks.empty()) return -1;
  intensity = std::min(intensity, 1.0f);
  // NaN falls out here too, as do a zero point and a zero normal.
  if (!(intensity >= 0.0f)) return -1;
  if (!(position.sqrMagnitude() >= kZeroSqr) || !(normal.sqrMagnitude() >= kZeroSqr)) return -1;
  if (!std::isfinite(position.x + position.y + position.z + width)) return -1;

  // An index this ring never gave (or gave before the last clear) starts a new strip.
  if (previousIndex < 0 || previousIndex >= state.markCount) previousIndex = -1;
  const int ring = static_cast<int>(skidmarks.size());
  // Past number 0, a point too near its predecessor hands back the old number, so the caller's
  // strip carries on: with minDistance 0.1 the limit is about 0.32 m.
  if (previousIndex > 0 &&
      (position - skidmarks[static_cast<size_t>(previousIndex % ring)].position).sqrMagnitude() < minDistance) {
    return previousIndex;
  }

  // With 1024 slots, running number 1030 lands in slot 6 and replaces mark 6.
  SkidSection& mark = skidmarks[static_cast<size_t>(state.markCount % ring)];
  mark.position = position + normal * groundOffset;
  mark.normal = normal;
  mark.intensity = intensity;
  mark.previousIndex = previousIndex;
  if (previousIndex != -1) {
    SkidSection& previous = skidmarks[static_cast<size_t>(previousIndex % ring)];
    // Travel crossed with the normal gives the sideways direction: moving along +z on flat ground
    // it is -x, so a 0.3 m wide mark has its left edge at x - 0.15.
    const Vector3 across = Vector3::Cross(mark.position - previous.position, normal);
    const float length = across.magnitude();
    // Two marks at the same place have no direction; the zero side avoids dividing by zero.
    const Vector3 side = length > 1e-5f ? across / length : Vector3::zero;
    const Vector3 half = side * (width * 0.5f);
    mark.leftEdge = mark.position + half;
    mark.rightEdge = mark.position - half;
    mark.tangent = Vector4(side.x, side.y, side.z, 1.0f);
    // The first mark of a strip takes the second's side, so the strip starts square.
    if (previous.previousIndex == -1) {
      previous.tangent = mark.tangent;
      previous.leftEdge = mark.position + half;
      previous.rightEdge = mark.position - half;
    }
  }
  state.meshDirty = true;
  return state.markCount++;
}

void DVS_Skidmarks::ClearMarks() {
  // Resetting the count is enough, as RebuildMesh reads no slot beyond it; the dirty flag makes
  // the next rebuild empty the mesh.
  state.markCount = 0;
  state.meshDirty = true;
}

void DVS_Skidmarks::RebuildMesh() {
  if (!state.meshDirty) return;
  state.meshDirty = false;
  Mesh* m = state.mesh.get();
  if (!m) return;
  m->Clear();
  const int ring = static_cast<int>(skidmarks.size());
  const int used = std::min(ring, state.markCount);
  // A mark is drawn joined to its predecessor while that is still in the ring: the running
  // numbers from markCount - ring on.
  int segments = 0;
  for (int i = 0; i < used; ++i) {
    const SkidSection& c = skidmarks[static_cast<size_t>(i)];
    // This test must match the one in the fill loop below, or the arrays sized from it would not
    // fit. With 1024 slots and 1030 marks, the oldest number still held is 6.
    if (c.previousIndex != -1 && c.previousIndex >= state.markCount - ring) ++segments;
  }
  const size_t vertices = static_cast<size_t>(segments) * 4;
  m->vertices.resize(vertices);
  m->normals.resize(vertices);
  m->tangents.resize(vertices);
  m->colors.resize(vertices);
  m->uv.resize(vertices);
  m->triangles.resize(static_cast<size_t>(segments) * 6);
  int k = 0;
  for (int i = 0; i < used; ++i) {
    const SkidSection& c = skidmarks[static_cast<size_t>(i)];
    if (c.previousIndex == -1 || c.previousIndex < state.markCount - ring) continue;
    const SkidSection& p = skidmarks[static_cast<size_t>(c.previousIndex % ring)];
    const size_t v = static_cast<size_t>(k) * 4, t = static_cast<size_t>(k) * 6;
    ++k;
    // k has already moved on, so a skipped segment still takes up the slots counted for it; its
    // six indices all name vertex 0 and draw nothing.
    if (p.position.sqrMagnitude() < kZeroSqr || p.normal.sqrMagnitude() < kZeroSqr ||
        Vector3::Distance(p.position, c.position) >= kMaxSegment) {
      continue;  // its slots stay zero
    }
    m->vertices[v + 0] = p.leftEdge;
    m->vertices[v + 1] = p.rightEdge;
    m->vertices[v + 2] = c.leftEdge;
    m->vertices[v + 3] = c.rightEdge;
    m->normals[v + 0] = m->normals[v + 1] = p.normal;
    m->normals[v + 2] = m->normals[v + 3] = c.normal;
    m->tangents[v + 0] = m->tangents[v + 1] = p.tangent;
    m->tangents[v + 2] = m->tangents[v + 3] = c.tangent;
    m->colors[v + 0] = m->colors[v + 1] = Color(0.0f, 0.0f, 0.0f, p.intensity);
    m->colors[v + 2] = m->colors[v + 3] = Color(0.0f, 0.0f, 0.0f, c.intensity);
    m->uv[v + 0] = Vector2(0.0f, 0.0f);
    m->uv[v + 1] = Vector2(1.0f, 0.0f);
    m->uv[v + 2] = Vector2(0.0f, 1.0f);
    m->uv[v + 3] = Vector2(1.0f, 1.0f);
    const int b = static_cast<int>(v);
    // Both triangles share the edge between vertices 1 and 2 and wind the same way.
    m->triangles[t + 0] = b;
    m->triangles[t + 1] = b + 2;
    m->triangles[t + 2] = b + 1;
    m->triangles[t + 3] = b + 2;
    m->triangles[t + 4] = b + 3;
    m->triangles[t + 5] = b + 1;
  }
  m->RecalculateBounds();
  m->MarkChanged();
}

void DVS_Skidmarks::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, maxMarks);
  CW_FIELD(v, groundOffset);
  CW_FIELD(v, minDistance);
  v("markCount", state.markCount);
}

}  // namespace cw
