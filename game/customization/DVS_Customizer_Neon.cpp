/*
 * Points the MeshRenderer on its own object at the given material itself, not at a copy, so later
 * changes to that material show here too.
 */
#include "game/customization/DVS_Customizer_Neon.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_Neon);

void DVS_Customizer_Neon::SetMaterial(Material* material) {
  if (!material) return;
  if (auto* renderer = GetComponent<MeshRenderer>()) renderer->sharedMaterial = material;
}

}  // namespace cw
