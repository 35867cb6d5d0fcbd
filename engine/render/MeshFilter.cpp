/*
 * Gives a filter a private mesh on demand and points sharedMesh at it.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(MeshFilter);

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {
  // The copied pointer still refers to the other filter's own mesh, which dies with that filter.
  if (other.ownMesh_ && other.sharedMesh.get() == other.ownMesh_.get()) {
    ownMesh_ = std::make_unique<Mesh>(*other.ownMesh_);
    sharedMesh = ownMesh_.get();
  }
}

Mesh* MeshFilter::mesh() {
  if (ownMesh_ && sharedMesh.get() == ownMesh_.get()) return ownMesh_.get();
  // Replaces an own mesh that sharedMesh has since left, ending pointers returned earlier.
  ownMesh_ = sharedMesh ? std::make_unique<Mesh>(*sharedMesh) : std::make_unique<Mesh>();
  if (sharedMesh) ownMesh_->SetName(sharedMesh->name() + " Instance");
  sharedMesh = ownMesh_.get();
  return ownMesh_.get();
}

void MeshFilter::VisitFields(FieldVisitor& v) { CW_FIELD(v, sharedMesh); }

}  // namespace cw
