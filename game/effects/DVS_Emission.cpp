/*
 * Turns a light's state into the emissive colour of one material. Initialize takes the material
 * and the colour it already has; Refresh then filters twice, first skipping the work when the
 * light is unchanged, then skipping the write when the new colour is practically the one last
 * written.
 */
#include "game/effects/DVS_Emission.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/effects/DVS_Light.h"

namespace cw {

// Only the settings are copied; the state members take their defaults, so the new object
// initialises itself on its first Refresh.
DVS_Emission::DVS_Emission(const DVS_Emission& other)
    : lightRenderer(other.lightRenderer),
      materialIndex(other.materialIndex),
      noTexture(other.noTexture),
      applyAlpha(other.applyAlpha),
      multiplier(other.multiplier) {}

DVS_Emission& DVS_Emission::operator=(const DVS_Emission& other) {
  if (this != &other) *this = DVS_Emission(other);
  return *this;
}

void DVS_Emission::Initialize() {
  Renderer* renderer = lightRenderer.get();
  if (!renderer) {
    Debug::LogError("No renderer assigned for emission! Please assign a renderer or disable emission functionality.");
    return;
  }
  if (materialIndex != 0) {
    Debug::LogError(Str("Emission material index ", materialIndex, " is out of range for renderer ", renderer->name(),
                        ": it holds one material."));
    return;
  }
  Material* own = renderer->material();
  own->EnableKeyword("_EMISSION");
  material = own;
  // Starting from the material's present colour lets the first comparison in Refresh tell whether
  // a write is needed.
  shownColor = own->GetColor("_EmissionColor");
  initialized = true;
  lightSeen = false;
}

void DVS_Emission::Refresh(DVS_Light& light) {
  // Also taken when the material has gone away. The glow itself is set from the next call on.
  if (!initialized || !material) {
    initialized = false;
    Initialize();
    return;
  }
  const Light* source = light.LightSource();
  const bool enabled = source && source->enabled();
  const float intensity = source ? source->intensity : 0.0f;
  const Color colour = source ? source->color : Color::black;
  if (lightSeen && enabled == seenEnabled && intensity == seenIntensity && colour == seenColor) return;
  lightSeen = true;
  seenEnabled = enabled;
  seenIntensity = intensity;
  seenColor = colour;
  if (!source || !source->enabled() || Mathf::Approximately(source->intensity, 0.0f)) {
    targetColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
  } else {
    // Intensity 0.5 with multiplier 2 gives 1: plain white, or the light's own colour when tinted.
    const float i = source->intensity * multiplier;
    targetColor = noTexture ? Color(source->color.r * i, source->color.g * i, source->color.b * i, source->color.a * i)
                            : Color(i, i, i, i);
    // Matters only for a tinted glow, since the grey one already has this alpha.
    if (applyAlpha) targetColor.a = i;
  }
  // Against the colour last written, so an unchanged glow costs no look-up in the material.
  const Color& held = shownColor;
  const float dr = held.r - targetColor.r, dg = held.g - targetColor.g, db = held.b - targetColor.b,
              da = held.a - targetColor.a;
  // The squared distance between the colours: a write needs a difference of about 0.00001.
  if (dr * dr + dg * dg + db * db + da * da >= 9.99999944e-11f) {
    material->SetColor("_EmissionColor", targetColor);
    shownColor = targetColor;
  }
}

void DVS_Emission::VisitFields(FieldVisitor& v) {
  lightSeen = false;  // a setting may be written: the glow is worked out afresh
  CW_FIELD(v, lightRenderer);
  CW_FIELD(v, materialIndex);
  CW_FIELD(v, noTexture);
  CW_FIELD(v, applyAlpha);
  CW_FIELD(v, multiplier);
}

}  // namespace cw
