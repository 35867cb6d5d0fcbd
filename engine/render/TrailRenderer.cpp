#include "engine/render/TrailRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(TrailRenderer);

Bounds TrailRenderer::bounds() const {
  return Bounds(transform()->position(), Vector3::one * widthMultiplier);
}

void TrailRenderer::VisitFields(FieldVisitor& v) {
  v("time", time);
  v("widthMultiplier", widthMultiplier);
  v("minVertexDistance", minVertexDistance);
  v("emitting", emitting);
  v("startColor", startColor);
  v("endColor", endColor);
}

}  // namespace cw
