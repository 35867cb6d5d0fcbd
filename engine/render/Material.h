#pragma once
// Material: how a surface looks. A colour multiplied with the mesh's vertex colours, an
// emission colour added on top when emission is on (lamps, lit windows, brake lights), and
// the blending: opaque, or transparent with the alpha of colour times vertex colour (skid
// marks fade through their vertex alpha), and a main texture (a camera's render texture)
// sampled through the mesh's UVs and multiplied in. Renderers share materials; the renderer
// batches its draws by material.

#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "engine/math/Color.h"

namespace cw {

class RenderTexture;

class Material final : public ScriptableObject {
 public:
  Material() = default;
  explicit Material(const Color& colour, std::string_view name = "Material");

  Color color = Color::white;
  Color emissionColor = Color::black;
  bool emission = false;
  bool transparent = false;
  // Additive blending (glows, lens flares); implies transparent.
  bool additive = false;
  // Unlit: colour only, no sun, lights or fog shading (sky dome, flares).
  bool unlit = false;
  // Shown through the mesh's UVs (0..1 across the texture) when set.
  Ptr<RenderTexture> mainTexture;

  // Named colour properties as scene content sets them: "_Color" and "_EmissionColor".
  void SetColor(std::string_view property, const Color& value);
  Color GetColor(std::string_view property) const;
  // "_EMISSION" switches emission.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // Bumped on every change through the setters (the renderer reads the fields each frame anyway).
  unsigned version() const { return version_; }

  std::string_view className() const override { return "Material"; }
  void VisitFields(FieldVisitor& v) override;

 private:
  unsigned version_ = 0;
};

}  // namespace cw
