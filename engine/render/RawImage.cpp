/*
 * Registers the component and shows visitors its texture after the fields of Graphic.
 */
#include "engine/render/RawImage.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"

namespace cw {

CW_REGISTER_COMPONENT(RawImage);

void RawImage::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  CW_FIELD(v, texture);
}

}  // namespace cw
