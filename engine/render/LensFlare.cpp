/*
 * Keeps a static list of the enabled flares that all() hands out as a view; OnEnable adds to it,
 * and both OnDisable and the destructor remove, so a destroyed flare leaves no pointer behind.
 */
#include "engine/render/LensFlare.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace cw {

CW_REGISTER_COMPONENT(LensFlare);

namespace {
std::vector<LensFlare*>& Enabled() {
  static std::vector<LensFlare*> flares;
  return flares;
}
}  // namespace

std::span<LensFlare* const> LensFlare::all() { return Enabled(); }

LensFlare::~LensFlare() { std::erase(Enabled(), this); }

void LensFlare::OnEnable() {
  auto& list = Enabled();
  // Enabling twice must not list a flare twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void LensFlare::OnDisable() { std::erase(Enabled(), this); }

void LensFlare::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, brightness);
  CW_FIELD(v, color);
  CW_FIELD(v, size);
}

}  // namespace cw
