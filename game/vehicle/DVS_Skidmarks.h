#pragma once
// The tyre marks left on one kind of ground: a ring of marks, each continuing the strip of
// the mark before it, drawn as one strip mesh rebuilt after the frame's updates whenever a
// mark was added or the marks were cleared. When the ring is full the oldest mark is reused.
// The scene's DVS_SkidmarksManager owns one of these per ground material.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class Mesh;
class MeshFilter;

// One mark of a strip.
struct SkidSection {
  Vector3 position;  // centre of the mark, lifted off the ground
  Vector3 normal;
  Vector4 tangent;  // the strip's side direction, w 1
  Vector3 leftEdge;
  Vector3 rightEdge;
  float intensity = 0.0f;  // 0..1: the mark's darkness
  int previousIndex = 0;   // running number of the mark it continues; -1 starts a strip
};

class DVS_Skidmarks final : public DVS_Core {
  CW_COMPONENT(DVS_Skidmarks)

 public:
  // Settings.
  int maxMarks = 1024;         // size of the ring
  float groundOffset = 0.02f;  // m the marks stand off the ground, along its normal
  float minDistance = 0.1f;    // m² (squared): a mark closer than this to its predecessor is not added

  // State.
  std::vector<SkidSection> skidmarks;  // the ring

  // Adds a mark continuing `previousIndex` (-1 starts a strip) and returns its running number,
  // or -1 for a mark that cannot be made (negative intensity, zero position or normal).
  int AddMark(const Vector3& position, const Vector3& normal, float intensity, float width, int previousIndex);
  // Forgets every mark (they stay in the ring but are no longer drawn).
  void ClearMarks();

  int markCount() const { return state.markCount; }
  bool meshDirty() const { return state.meshDirty; }
  // The strip mesh, once the component is awake.
  Mesh* mesh() const;
  // Rebuilds the strip mesh now if marks changed (what LateUpdate does).
  void RebuildMesh();

  void Awake() override;
  void LateUpdate() override { RebuildMesh(); }
  void VisitFields(FieldVisitor& v) override;

 private:
  struct State {
    Ptr<MeshFilter> meshFilter;
    Ptr<Mesh> mesh;
    int markCount = 0;  // marks added since the last clear
    bool meshDirty = false;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
};

}  // namespace cw
