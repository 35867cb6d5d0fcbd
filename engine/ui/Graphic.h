#pragma once
// Graphic: the base of every widget that draws (images, texts). It has a colour and says
// whether it takes pointers (raycastTarget): the event system finds the top-most enabled
// raycast target under a pointer, even a fully transparent one.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace cw {

class Canvas;
class RectTransform;

class Graphic : public Component {
  CW_COMPONENT(Graphic)

 public:
  Color color = Color::white;
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The root canvas this graphic draws on; null outside every canvas.
  Canvas* canvas() const;
  // The product of the canvas groups' alphas above (and on) this object.
  float groupAlpha() const;
  // Whether a screen position hits this graphic's rectangle.
  virtual bool Raycast(const Vector2& screenPosition) const;

  void VisitFields(FieldVisitor& v) override;

 private:
  mutable Ptr<RectTransform> rect_;
};

}  // namespace cw
