/*
 * Writes the material to the renderer's sharedMaterial; a null argument leaves the previously
 * shown one in place.
 */
#include "game/customization/DVS_Customizer_Decal.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_Decal);

void DVS_Customizer_Decal::SetMaterial(Material* material) {
  if (!material) return;
  if (auto* renderer = GetComponent<MeshRenderer>()) renderer->sharedMaterial = material;
}

}  // namespace cw
