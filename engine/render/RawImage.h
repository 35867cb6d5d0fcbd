#pragma once
// RawImage: a UI rectangle that shows a render texture (a minimap, a camera's picture), the
// part of it given by uvRect, tinted by the colour. Without a texture it draws nothing.

#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"

namespace cw {

class RenderTexture;

class RawImage final : public Graphic {
  CW_COMPONENT(RawImage)

 public:
  Ptr<RenderTexture> texture;
  // The part of the texture shown: x, y (lower left) and width, height, in fractions of it.
  Vector4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
