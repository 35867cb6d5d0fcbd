/*
 * Gives drawing widgets their rectangle, root canvas, group alpha and a hit test that checks only
 * the rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace cw {

RectTransform* Graphic::rectTransform() const {
  // Looked up on first use and again whenever the cached pointer is empty.
  if (!rect_) rect_ = GetComponent<RectTransform>();
  return rect_.get();
}

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = transform(); t; t = t->parent()) {
    // Overwritten at each canvas on the way up, so the outermost one remains.
    if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

float Graphic::groupAlpha() const { return CanvasGroup::AlphaOf(gameObject()); }

bool Graphic::Raycast(const Vector2& screenPosition) const {
  const RectTransform* rect = rectTransform();
  return rect && rect->ContainsScreenPoint(screenPosition);
}

void Graphic::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, color);
  CW_FIELD(v, raycastTarget);
}

}  // namespace cw
