/*
 * Keeps a static list of the enabled lights that allLights() exposes without copying, so the span
 * holds only until a light is enabled or disabled.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(Light);

namespace {
std::vector<Light*>& Enabled() {
  static std::vector<Light*> lights;
  return lights;
}
}  // namespace

std::span<Light* const> Light::allLights() { return Enabled(); }

// Needed besides OnDisable, so that a light destroyed while enabled leaves no dangling pointer.
Light::~Light() { std::erase(Enabled(), this); }

void Light::OnEnable() {
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() { std::erase(Enabled(), this); }

void Light::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, type);
  CW_FIELD(v, color);
  CW_FIELD(v, intensity);
  CW_FIELD(v, range);
  CW_FIELD(v, spotAngle);
  CW_FIELD(v, shadows);
  CW_FIELD(v, renderMode);
}

}  // namespace cw
