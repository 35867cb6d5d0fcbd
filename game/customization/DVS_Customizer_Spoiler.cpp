/*
 * Colours a spoiler through its own copy of the renderer's material. Paint and OnEnable both put a
 * colour in `state` and let ApplyColor draw it; OnEnable fetches the loadout's paint itself, so it
 * needs no earlier Paint call.
 */
#include "game/customization/DVS_Customizer_Spoiler.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_Customizer_Spoiler);

void DVS_Customizer_Spoiler::Reset() { bodyRenderer = GetComponent<MeshRenderer>(); }

void DVS_Customizer_Spoiler::OnEnable() {
  if (index == -1) return;
  // Without a chosen paint the stored colour stays, which is the grey (0.5, 0.5, 0.5, 1) until
  // something else has been set.
  if (const DVS_Customizer_Loadout* loadout = Loadout(); loadout && loadout->PaintChosen()) state.color = loadout->paint;
  ApplyColor();
}

void DVS_Customizer_Spoiler::Paint(const Color& color) {
  if (index == -1) return;
  state.color = color;
  ApplyColor();
}

void DVS_Customizer_Spoiler::ApplyColor() {
  MeshRenderer* renderer = bodyRenderer.get();
  if (!renderer) {
    Debug::LogError("Body renderer of this spoiler is not selected!");
    return;
  }
  // Our renderers draw one material: slot 0 is the only one there is.
  if (index != 0) return;
  // The copy is made on first use and again when the renderer has since been given another
  // material; otherwise it is reused, so repeated painting does not pile up copies.
  if (!state.own || renderer->sharedMaterial.get() != state.own.get()) {
    state.own = renderer->sharedMaterial ? std::make_unique<Material>(*renderer->sharedMaterial) : std::make_unique<Material>();
    renderer->sharedMaterial = state.own.get();
  }
  state.own->SetColor("_Color", state.color);
}

void DVS_Customizer_Spoiler::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, bodyRenderer);
  CW_FIELD(v, index);
}

}  // namespace cw
