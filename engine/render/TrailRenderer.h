#pragma once
// TrailRenderer: a ribbon left behind a moving object (light trails, tyre smoke streaks).
// It keeps the settings; the back end records and draws the ribbon.

#include <span>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace cw {

class TrailRenderer final : public Renderer {
  CW_COMPONENT(TrailRenderer)

 public:
  float time = 5.0f;  // seconds a point of the ribbon lives
  float widthMultiplier = 1.0f;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  Color startColor = Color::white;
  Color endColor = Color::white;

  // Forgets the ribbon drawn so far.
  void Clear() { ++clearCount_; }
  unsigned clearCount() const { return clearCount_; }

  // A box of the ribbon's width around the object (the ribbon's own points live in the back end).
  Bounds bounds() const override;
  // The enabled trail renderers of every scene.
  static std::span<TrailRenderer* const> all();

  TrailRenderer() = default;
  TrailRenderer(const TrailRenderer& other) : Renderer(other), time(other.time), widthMultiplier(other.widthMultiplier),
      minVertexDistance(other.minVertexDistance), emitting(other.emitting), startColor(other.startColor),
      endColor(other.endColor) {}
  ~TrailRenderer() override { OnDisable(); }
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  unsigned clearCount_ = 0;
  bool listed_ = false;
};

}  // namespace cw
