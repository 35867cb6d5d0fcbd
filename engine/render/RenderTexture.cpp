/*
 * Stores the picture's size and name and derives its aspect ratio, without touching GL.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Fields.h"

namespace cw {

RenderTexture::RenderTexture(int textureWidth, int textureHeight, std::string_view name)
    : width(textureWidth), height(textureHeight) {
  SetName(name);
}

// Testing both sides also avoids dividing by zero; 512 by 256 gives 2.
float RenderTexture::aspect() const {
  return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

void RenderTexture::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, width);
  CW_FIELD(v, height);
}

}  // namespace cw
