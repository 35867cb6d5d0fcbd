#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace cw {

float CanvasScaler::ScaleFor(const Vector2& screenSize) const {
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
  const float blend = Mathf::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), Mathf::Clamp01(matchWidthOrHeight));
  return std::exp2(blend);
}

void CanvasScaler::OnEnable() {
  if (Canvas* canvas = GetComponent<Canvas>()) {
    canvas->scaler_ = this;
    canvas->ForceUpdateLayout();
  }
}

void CanvasScaler::OnDisable() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->ForceUpdateLayout();
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
  v("uiScaleMode", uiScaleMode);
  v("referenceResolution", referenceResolution);
  v("screenMatchMode", screenMatchMode);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("scaleFactor", scaleFactor);
}

CW_REGISTER_COMPONENT(CanvasScaler);

}  // namespace cw
