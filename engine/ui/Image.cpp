/*
 * Keeps an image's settings and holds its fill amount within 0 to 1.
 */
#include "engine/ui/Image.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace cw {

float Image::fillAmount() const { return Mathf::Clamp01(fillAmount_); }
void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  CW_FIELD(v, sprite);
  CW_FIELD(v, type);
  CW_FIELD(v, fillMethod);
  CW_FIELD(v, fillOrigin);
  CW_FIELD(v, fillClockwise);
  CW_FIELD(v, preserveAspect);
  v("fillAmount", fillAmount_);
  // The visitor may have written any number into the field, so 1.4, say, is brought back to 1.
  fillAmount_ = Mathf::Clamp01(fillAmount_);
}

CW_REGISTER_COMPONENT(Image);

}  // namespace cw
