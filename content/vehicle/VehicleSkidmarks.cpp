/*
 * Builds two skid-mark templates, paved and loose, on first request and hands back the same one
 * afterwards. Both go through one helper and differ only in name, material path and opacity; the
 * material is shared through the resource registry.
 */
#include "content/vehicle/VehicleSkidmarks.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/DVS_Skidmarks.h"

namespace cw::content {
namespace {

// The strip's vertices are black with the mark's intensity as alpha; the material's alpha
// says how dark a full-intensity mark is.
Material* SkidMaterial(std::string_view path, float opacity) {
  // Registers a path only once, so the opacity of the first call for a path holds and a later call
  // with another value changes nothing.
  if (!Resources::Has(path)) {
    Resources::Register(std::string(path), [opacity] {
      auto material = std::make_unique<Material>(Color(1.0f, 1.0f, 1.0f, opacity), "Skidmarks");
      material->transparent = true;
      return std::unique_ptr<Object>(std::move(material));
    });
  }
  return Resources::Load<Material>(path);
}

DVS_Skidmarks* Cached(Ptr<DVS_Skidmarks>& kept, std::string_view name, std::string_view materialPath, float opacity) {
  if (!Engine::currentOrNull()) return nullptr;
  // The static outlives a single call, so testing it here, after the engine check, lets an emptied
  // pointer be filled again.
  if (!kept) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->AddComponent<MeshFilter>();
    auto* renderer = root->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = SkidMaterial(materialPath, opacity);
    renderer->castShadows = false;
    renderer->receiveShadows = true;
    kept = root->AddComponent<DVS_Skidmarks>();
  }
  return kept.get();
}

}  // namespace

DVS_Skidmarks* PavedSkidmarksTemplate() {
  // Each function needs its own static: a shared one would return whichever template was built
  // first.
  static Ptr<DVS_Skidmarks> kept;
  return Cached(kept, "Skidmarks Paved", "Vehicle/Skidmarks Paved", 0.85f);
}

DVS_Skidmarks* LooseSkidmarksTemplate() {
  static Ptr<DVS_Skidmarks> kept;
  return Cached(kept, "Skidmarks Loose", "Vehicle/Skidmarks Loose", 0.45f);
}

}  // namespace cw::content
