#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object.

#include "engine/render/Renderer.h"

namespace cw {

class MeshRenderer final : public Renderer {
  CW_COMPONENT(MeshRenderer)

 public:
  // The filter's mesh bounds in world space; a point box at the object without a mesh.
  Bounds bounds() const override;
  void VisitFields(FieldVisitor& v) override {}
};

}  // namespace cw
