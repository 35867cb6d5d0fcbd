#pragma once
// Renderer: the base of everything that draws an object. It carries the data the renderer
// and the game read (switch, world bounds); drawing itself belongs to the render back end.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace cw {

class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy shares the shared material; one that had its own material gets its own copy of it.
  Renderer(const Renderer& other);

  // The world-space box around what this renderer draws.
  virtual Bounds bounds() const = 0;

  // The look of what it draws; the renderer's default white material when empty.
  Ptr<Material> sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own material: made on first use as a copy of the shared one, which it then
  // replaces, so one lamp's glass can glow without lighting every lamp that shared it.
  Material* material();

  std::string_view className() const override { return "Renderer"; }

 private:
  std::unique_ptr<Material> ownMaterial_;
};

// The world box around a local box seen through a transform (rotation and scale included).
Bounds TransformBounds(const Bounds& local, const Transform& transform);

}  // namespace cw
