#pragma once
// CanvasScaler: how big the canvas's reference units are on this screen. With
// ScaleWithScreenSize a layout made for the reference resolution keeps its proportions:
// matching the height (1, the default) keeps every menu's height and lets wider phones
// show more at the sides; matching the width (0) does the reverse; values between blend the
// two on a log scale. Expand fits the whole reference area on screen, Shrink fills the screen.

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace cw {

enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline constexpr std::string_view kUiScaleModeNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr std::span<const std::string_view> EnumNames(UiScaleMode) { return kUiScaleModeNames; }

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
inline constexpr std::string_view kScreenMatchModeNames[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
constexpr std::span<const std::string_view> EnumNames(ScreenMatchMode) { return kScreenMatchModeNames; }

class CanvasScaler final : public Component {
  CW_COMPONENT(CanvasScaler)

 public:
  // The resolution the game's layouts are made for.
  static constexpr Vector2 kReferenceResolution{1920.0f, 1080.0f};

  UiScaleMode uiScaleMode = UiScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution = kReferenceResolution;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 1.0f;
  float scaleFactor = 1.0f;  // ConstantPixelSize only

  // Reference units to pixels on a screen of that size.
  float ScaleFor(const Vector2& screenSize) const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
