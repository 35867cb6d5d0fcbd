/*
 * Maps the property and keyword names used by scene content onto plain fields, and raises a
 * version number with each setter call. Writing a field directly leaves the version as it was.
 */
#include "engine/render/Material.h"

#include "engine/core/Fields.h"
#include "engine/render/RenderTexture.h"

namespace cw {

Material::Material(const Color& colour, std::string_view name) : color(colour) { SetName(name); }

void Material::SetColor(std::string_view property, const Color& value) {
  if (property == "_EmissionColor") {
    emissionColor = value;
  } else {
    // Any name but "_EmissionColor" lands here, unknown ones too, and GetColor reads by the same
    // rule.
    color = value;
  }
  ++version_;
}

Color Material::GetColor(std::string_view property) const {
  return property == "_EmissionColor" ? emissionColor : color;
}

void Material::EnableKeyword(std::string_view keyword) {
  if (keyword == "_EMISSION") emission = true;
  // Counts even when the keyword is unknown or was already on.
  ++version_;
}

void Material::DisableKeyword(std::string_view keyword) {
  if (keyword == "_EMISSION") emission = false;
  ++version_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keyword == "_EMISSION" && emission; }

void Material::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, color);
  CW_FIELD(v, emissionColor);
  CW_FIELD(v, emission);
  CW_FIELD(v, transparent);
  CW_FIELD(v, additive);
  CW_FIELD(v, unlit);
  CW_FIELD(v, mainTexture);
}

}  // namespace cw
