/*
 * Manages a renderer's private material and turns local boxes into world boxes. ownMaterial_ owns
 * the private copy while sharedMaterial points at it; the two being equal is what marks the
 * private one as in use.
 */
#include "engine/render/Renderer.h"

#include <string>

#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"

namespace cw {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sharedMaterial(other.sharedMaterial),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows) {
  // Without this the copy would point at a material that dies with the other renderer.
  if (other.ownMaterial_ && other.sharedMaterial.get() == other.ownMaterial_.get()) {
    ownMaterial_ = std::make_unique<Material>(*other.ownMaterial_);
    sharedMaterial = ownMaterial_.get();
  }
}

Material* Renderer::material() {
  // Assigning another sharedMaterial retires the private one: the next call copies the new
  // material and destroys the old copy, so earlier returned pointers end there.
  if (!ownMaterial_ || sharedMaterial.get() != ownMaterial_.get()) {
    const Material* shared = sharedMaterial.get();
    ownMaterial_ = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>(Color::white);
    ownMaterial_->SetName(Str(shared ? shared->name() : std::string("Default-Material"), " (Instance)"));
    sharedMaterial = ownMaterial_.get();
  }
  return ownMaterial_.get();
}

Bounds TransformBounds(const Bounds& local, const Transform& transform) {
  const Matrix4x4& m = transform.localToWorldMatrix();
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  // Each world half-extent is the sum of the absolute matrix terms times the local extents.
  const Vector3 ax = m.MultiplyVector(Vector3(local.extents.x, 0.0f, 0.0f));
  const Vector3 ay = m.MultiplyVector(Vector3(0.0f, local.extents.y, 0.0f));
  const Vector3 az = m.MultiplyVector(Vector3(0.0f, 0.0f, local.extents.z));
  // Absolute values stop opposite signs from cancelling: half-extents of 1 in x and z, turned 45
  // degrees about y, give 0.707 + 0.707 = 1.414 in each.
  const Vector3 e(std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x), std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                  std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z));
  Bounds world;
  world.center = c;
  world.extents = e;
  return world;
}

}  // namespace cw
