#pragma once
// What the dashboard shows, as plain functions of the vehicle's numbers: the needle angles,
// the speed in the player's units, the gear letter and the lamps' colours. The dashboard's
// components only copy these onto their widgets, so every rule is tested without a scene.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/math/Color.h"

namespace cw::dashboard {

inline constexpr float kMphPerKmh = 0.62f;  // the display's own factor (not the exact 0.6214)

// A needle never takes a NaN or an infinity from a broken value: it rests at zero instead.
inline float Shown(float degrees) { return std::isfinite(degrees) ? degrees : 0.0f; }

// Needle angles, degrees clockwise from the gauge's zero mark.
inline float RpmNeedleDegrees(float rpm) { return std::clamp(Shown(rpm / 50.0f), 0.0f, 180.0f); }
// The speedometer has no stop: a needle past the last mark goes on turning.
inline float SpeedNeedleDegrees(float kmh, bool mph) { return Shown(mph ? kmh * kMphPerKmh : kmh); }
inline float TurboNeedleDegrees(float boost) { return Shown(boost / 30.0f * 270.0f); }  // boost 0..30
inline float NosNeedleDegrees(float nos) { return Shown(nos / 100.0f * 270.0f); }       // nitrous 0..100
inline float HeatNeedleDegrees(float celsius) { return Shown(celsius / 110.0f * 270.0f); }
inline float FuelNeedleDegrees(float litres, float capacityLitres) {
  return capacityLitres > 0.0f ? Shown(litres / capacityLitres * 270.0f) : 0.0f;
}

// A number with no decimals, rounded half away from zero, into `out` (at least 16 chars);
// NaN and the infinities read 0. Returns the text. Written as an integer, not through printf:
// the dashboard writes these every frame.
inline std::string_view WholeNumber(float value, char* out, size_t size) {
  const double rounded = std::isfinite(value) ? std::round(static_cast<double>(value)) : 0.0;
  const auto whole = static_cast<long long>(std::clamp(rounded, -1.0e9, 1.0e9));  // -0 reads 0
  const auto [end, error] = std::to_chars(out, out + size, whole);
  return error == std::errc{} ? std::string_view(out, static_cast<size_t>(end - out)) : std::string_view{};
}

// The speed label's two lines: the figure, a line break, the unit (cut to fit `size` - 1).
inline std::string_view SpeedText(float kmh, bool mph, char* out, size_t size) {
  if (size == 0) return {};
  char figure[24];
  const std::string_view shown = WholeNumber(mph ? kmh * kMphPerKmh : kmh, figure, sizeof figure);
  const std::string_view unit = mph ? "\nMPH" : "\nKMH";
  const size_t first = std::min(shown.size(), size - 1);
  const size_t second = std::min(unit.size(), size - 1 - first);
  std::memcpy(out, shown.data(), first);
  std::memcpy(out + first, unit.data(), second);
  out[first + second] = '\0';
  return std::string_view(out, first + second);
}

// "N" in neutral and during a change, "R" in reverse, else the gear's number (index 0 is 1).
inline std::string_view GearText(bool neutral, bool changing, int gearIndex, int direction, char* out, size_t size) {
  if (neutral || changing) return "N";
  if (direction != 1) return "R";
  const auto [end, error] = std::to_chars(out, out + size, gearIndex + 1);
  return error == std::errc{} ? std::string_view(out, static_cast<size_t>(end - out)) : std::string_view{};
}

// The lamps' colours.
namespace lamps {
inline constexpr Color kAssistOn{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};  // ABS and ESP acting
inline constexpr Color kOff{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kWarningDim{0.1f, 0.0f, 0.0f, 1.0f};  // heat, fuel and rev lamps unlit
inline constexpr Color kIndicatorLit{1.0f, 0.5f, 0.0f, 1.0f};
inline constexpr Color kIndicatorDim{0.5f, 0.25f, 0.0f, 1.0f};
}  // namespace lamps

inline Color HeatLamp(float engineHeatC) { return engineHeatC < 100.0f ? lamps::kWarningDim : lamps::kRed; }
inline Color FuelLamp(float fuelLitres) { return fuelLitres < 10.0f ? lamps::kRed : lamps::kWarningDim; }
inline Color RpmLamp(float rpm, float maxRpm) { return rpm < maxRpm - 500.0f ? lamps::kWarningDim : lamps::kRed; }

}  // namespace cw::dashboard
