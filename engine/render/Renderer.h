#pragma once
// Renderer: the base of everything that draws an object. It carries the data the renderer
// and the game read (switch, world bounds); drawing itself belongs to the render back end.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace cw {

class Renderer : public Component {
 public:
  // The world-space box around what this renderer draws.
  virtual Bounds bounds() const = 0;

  // The look of what it draws; the renderer's default white material when empty.
  Ptr<Material> sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  std::string_view className() const override { return "Renderer"; }
};

// The world box around a local box seen through a transform (rotation and scale included).
Bounds TransformBounds(const Bounds& local, const Transform& transform);

}  // namespace cw
