/*
 * Lists the enabled renderers so that adding and removing take constant time: each remembers its
 * index, and -1 means not listed.
 */
#include "engine/render/MeshRenderer.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace cw {

CW_REGISTER_COMPONENT(MeshRenderer);

namespace {
std::vector<MeshRenderer*>& Enabled() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}
}  // namespace

std::span<MeshRenderer* const> MeshRenderer::all() { return Enabled(); }

void MeshRenderer::OnEnable() {
  if (listIndex_ >= 0) return;
  auto& list = Enabled();
  listIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

void MeshRenderer::OnDisable() {
  if (listIndex_ < 0) return;
  auto& list = Enabled();
  MeshRenderer* last = list.back();
  // The last entry fills the gap: removing index 1 of 4 moves entry 3 there, so the list keeps no
  // order.
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  // Must come last, since this renderer may itself be the last entry and has just been given an
  // index.
  listIndex_ = -1;
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, sharedMaterial);
  CW_FIELD(v, castShadows);
  CW_FIELD(v, receiveShadows);
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  // Without a mesh the box is a point at the object.
  if (!filter || !filter->sharedMesh) return Bounds(transform()->position(), Vector3::zero);
  return TransformBounds(filter->sharedMesh->bounds, *transform());
}

}  // namespace cw
