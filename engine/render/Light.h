#pragma once
// Light: the sun (directional) and the spot and point lights (head lights, street lamps).
// The renderer lights the scene with one directional light, the sun (RenderSettings::sun when
// set, else the brightest enabled directional light), up to eight spot and point lights per
// pixel and eight more per vertex: those that light the view most (intensity and range
// against distance from the camera); dark lamps take no slot.

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace cw {

enum class LightType { Spot, Directional, Point };
inline constexpr std::string_view kLightTypeNames[] = {"Spot", "Directional", "Point"};
constexpr std::span<const std::string_view> EnumNames(LightType) { return kLightTypeNames; }

// Auto lets the renderer choose; pixel lights are shaded per fragment and take the first
// slots, vertex lights are shaded per vertex (cheap, coarse on big faces).
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };
inline constexpr std::string_view kLightRenderModeNames[] = {"Auto", "ForcePixel", "ForceVertex"};
constexpr std::span<const std::string_view> EnumNames(LightRenderMode) { return kLightRenderModeNames; }

enum class LightShadows { None, Hard, Soft };
inline constexpr std::string_view kLightShadowsNames[] = {"None", "Hard", "Soft"};
constexpr std::span<const std::string_view> EnumNames(LightShadows) { return kLightShadowsNames; }

class Light final : public Component {
  CW_COMPONENT(Light)

 public:
  static constexpr int kMaxLocalLights = 8;   // per pixel
  static constexpr int kMaxVertexLights = 8;  // per vertex

  LightType type = LightType::Point;
  Color color = Color::white;
  float intensity = 1.0f;
  float range = 10.0f;      // spot and point: where the light has faded out, metres
  float spotAngle = 30.0f;  // spot: the full cone angle, degrees
  LightShadows shadows = LightShadows::None;
  LightRenderMode renderMode = LightRenderMode::Auto;

  // The enabled lights, in the order they were enabled.
  static std::span<Light* const> allLights();

  ~Light() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
