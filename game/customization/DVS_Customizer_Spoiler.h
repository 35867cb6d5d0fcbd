#pragma once
// One spoiler or roof sign of the spoiler manager: shown when chosen, painted in the body's
// chosen colour on material slot `index` of its renderer (the renderer's own copy).

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/customization/CustomizerManagerBase.h"

namespace cw {

class MeshRenderer;

class DVS_Customizer_Spoiler final : public CustomizerManagerBase {
  CW_COMPONENT(DVS_Customizer_Spoiler)

 public:
  Ptr<MeshRenderer> bodyRenderer;
  int index = -1;  // material slot to paint; -1 keeps the spoiler's own colours

  void Paint(const Color& color);
  // Set-up aid: the renderer on the same object.
  void Reset();
  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  struct State {
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    std::unique_ptr<Material> own;  // the renderer's own copy of its material
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
  void ApplyColor();
};

}  // namespace cw
