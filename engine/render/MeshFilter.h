#pragma once
// MeshFilter: which mesh an object shows. `sharedMesh` is the asset, shared with every other
// filter using it; `mesh()` gives this filter its own copy to edit (made on first use).

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace cw {

class MeshFilter final : public Component {
  CW_COMPONENT(MeshFilter)

 public:
  MeshFilter() = default;
  // A copied filter gets its own copy of an edited mesh, never the original's.
  MeshFilter(const MeshFilter& other);

  Ptr<Mesh> sharedMesh;

  // This filter's own mesh: a copy of `sharedMesh` (or an empty mesh) made on first use,
  // which then becomes the shared mesh as well.
  Mesh* mesh();

  void VisitFields(FieldVisitor& v) override;

 private:
  std::unique_ptr<Mesh> ownMesh_;
};

}  // namespace cw
