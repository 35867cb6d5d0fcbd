/*
 * Recolours the renderers under the vehicle that draw paintMaterial by giving each a copy of its
 * own and colouring the copies. A second Paint finds those renderers already on their copies, so
 * it makes no new ones and only sets the colour.
 */
#include "game/customization/DVS_Customizer_Paint.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_Paint);

void DVS_Customizer_Paint::Paint(const Color& color) {
  if (!paintMaterial) {
    Debug::LogError("Body material is not selected for this painter, disabling this painter!");
    SetEnabled(false);
    return;
  }
  GameObject* vehicle = VehicleObject();
  if (!vehicle) return;
  // Renderers of the shared material get their own copy of it; those done before keep theirs.
  for (MeshRenderer* renderer : vehicle->GetComponentsInChildren<MeshRenderer>(true)) {
    if (renderer->sharedMaterial.get() != paintMaterial.get()) continue;
    auto own = std::make_unique<Material>(*paintMaterial);
    renderer->sharedMaterial = own.get();
    // The two lists grow together: renderers[i] is the one drawing materials[i], and the colouring
    // loop below relies on that.
    instances.renderers.emplace_back(renderer);
    instances.materials.push_back(std::move(own));
  }
  for (size_t i = 0; i < instances.materials.size(); ++i) {
    if (instances.renderers[i]) instances.materials[i]->SetColor(id, color);
  }
}

void DVS_Customizer_Paint::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, paintMaterial);
  CW_FIELD(v, id);
}

}  // namespace cw
