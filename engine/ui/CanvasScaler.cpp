/*
 * Turns a screen size into one scale factor for the canvas on the same object, and has that canvas
 * lay out again when the scaler is switched on or off.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace cw {

float CanvasScaler::ScaleFor(const Vector2& screenSize) const {
  // A reference side of zero or less would break the divisions below, so it falls back to the
  // constant factor.
  if (uiScaleMode == UiScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  }
  const float byWidth = screenSize.x / referenceResolution.x;
  const float byHeight = screenSize.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // On a 3840 x 540 screen the ratios are 2 and 0.5. Halfway between their logs, 1 and -1, is 0,
  // so the scale is 1; a plain average would give 1.25.
  const float blend = Mathf::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), Mathf::Clamp01(matchWidthOrHeight));
  return std::exp2(blend);
}

void CanvasScaler::OnEnable() {
  if (Canvas* canvas = GetComponent<Canvas>()) {
    // Set before the layout, which reads the factor through this pointer.
    canvas->scaler_ = this;
    canvas->ForceUpdateLayout();
  }
}

void CanvasScaler::OnDisable() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->ForceUpdateLayout();
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, uiScaleMode);
  CW_FIELD(v, referenceResolution);
  CW_FIELD(v, screenMatchMode);
  CW_FIELD(v, matchWidthOrHeight);
  CW_FIELD(v, scaleFactor);
}

CW_REGISTER_COMPONENT(CanvasScaler);

}  // namespace cw
