#pragma once
// LensFlare: the glare of a bright light seen by the camera (street lamps at night, head
// lights coming the other way). The renderer draws it as additive sprites facing the camera,
// a wide soft halo and a sharp core at the object, keeping their size on screen at any
// distance. They are depth-tested just in front of the object, so buildings in front hide them.

#include <span>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace cw {

class LensFlare final : public Component {
  CW_COMPONENT(LensFlare)

 public:
  float brightness = 1.0f;
  Color color = Color::white;
  // The glow's height as a fraction of the screen's height at brightness 1.
  float size = 0.12f;

  // The enabled flares, in the order they were enabled.
  static std::span<LensFlare* const> all();

  ~LensFlare() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
