/*
 * Keeps the list of enabled trails that all() exposes. listed_ makes enabling and disabling
 * repeatable without duplicates, and the destructor relies on that when it calls OnDisable again.
 */
#include "engine/render/TrailRenderer.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(TrailRenderer);

namespace {
std::vector<TrailRenderer*>& Enabled() {
  static std::vector<TrailRenderer*> trails;
  return trails;
}
}  // namespace

// The span views the live list, so do not hold it while trails are enabled or disabled.
std::span<TrailRenderer* const> TrailRenderer::all() { return Enabled(); }

void TrailRenderer::OnEnable() {
  if (listed_) return;
  Enabled().push_back(this);
  listed_ = true;
}

void TrailRenderer::OnDisable() {
  if (!listed_) return;
  std::erase(Enabled(), this);
  listed_ = false;
}

Bounds TrailRenderer::bounds() const {
  // Only the object's position and the width count; recorded ribbon points do not widen the box.
  return Bounds(transform()->position(), Vector3::one * widthMultiplier);
}

void TrailRenderer::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, time);
  CW_FIELD(v, widthMultiplier);
  CW_FIELD(v, minVertexDistance);
  CW_FIELD(v, emitting);
  CW_FIELD(v, startColor);
  CW_FIELD(v, endColor);
}

}  // namespace cw
