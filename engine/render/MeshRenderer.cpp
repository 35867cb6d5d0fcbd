#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace cw {

CW_REGISTER_COMPONENT(MeshRenderer);

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) return Bounds(transform()->position(), Vector3::zero);
  return TransformBounds(filter->sharedMesh->bounds, *transform());
}

}  // namespace cw
