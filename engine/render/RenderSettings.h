#pragma once
// RenderSettings: the scene's lighting environment: the sky's colours (a gradient from the
// horizon up), the ambient light, fog over distance and the sun. Every scene load starts
// from the defaults; a scene builder sets what its scene wants.

#include <span>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace cw {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };
inline constexpr std::string_view kFogModeNames[] = {"Linear", "Exponential", "ExponentialSquared"};
constexpr std::span<const std::string_view> EnumNames(FogMode) { return kFogModeNames; }

struct RenderEnvironment {
  Color skyColor{0.36f, 0.58f, 0.86f, 1.0f};      // straight up
  Color horizonColor{0.78f, 0.86f, 0.93f, 1.0f};  // at the horizon
  Color groundColor{0.30f, 0.30f, 0.28f, 1.0f};   // below it
  Color ambientLight{0.42f, 0.45f, 0.50f, 1.0f};
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.72f, 0.80f, 0.88f, 1.0f};
  float fogDensity = 0.004f;
  float fogStartDistance = 50.0f;
  float fogEndDistance = 400.0f;
  Ptr<Light> sun;
};

class RenderSettings {
 public:
  static RenderEnvironment& current();
  static void Reset();
};

}  // namespace cw
