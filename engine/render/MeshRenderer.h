#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object.

#include <span>

#include "engine/render/Renderer.h"

namespace cw {

class MeshRenderer final : public Renderer {
  CW_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  // A copy is listed when it is enabled, like any new renderer.
  MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

  // The filter's mesh bounds in world space; a point box at the object without a mesh.
  Bounds bounds() const override;

  // The enabled mesh renderers of every scene (what the renderer walks each frame).
  static std::span<MeshRenderer* const> all();

  ~MeshRenderer() override { OnDisable(); }
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  int listIndex_ = -1;
};

}  // namespace cw
