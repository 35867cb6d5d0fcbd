#pragma once
// RenderTexture: a picture that a camera draws into in place of the screen (a mirror's view,
// a minimap), which a material (on a mesh's UVs) or a raw image (on the UI) then shows. It
// holds only its size in pixels; the render back end makes the GL colour texture and depth
// buffer the first time a camera draws into it, remakes them when the size changes, and
// gives them back once no camera or material has used it for a while.

#include <string_view>

#include "engine/core/Resources.h"

namespace cw {

class RenderTexture final : public ScriptableObject {
 public:
  RenderTexture() = default;
  RenderTexture(int width, int height, std::string_view name = "RenderTexture");

  int width = 256;   // pixels
  int height = 256;  // pixels

  // Width over height; 1 for a texture without area.
  float aspect() const;

  std::string_view className() const override { return "RenderTexture"; }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
