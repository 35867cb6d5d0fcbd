#pragma once
// One lamp material driven by a DVS_Light: the glass of a head lamp or a brake lamp glows
// with the light behind it. The light refreshes it once a frame; the material's emissive
// colour is written only when it changes.

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace cw {

class DVS_Light;
class FieldVisitor;
class Material;
class Renderer;

struct DVS_Emission {
  // Settings.
  Ptr<Renderer> lightRenderer;  // holds the lamp's material
  int materialIndex = 0;        // our renderers hold one material: 0
  bool noTexture = false;       // tint the glow with the light's colour (otherwise grey)
  bool applyAlpha = false;      // the glow's alpha follows the intensity
  float multiplier = 1.0f;      // scale of the glow; 0 is taken as 1 when the light is checked

  // State; a copy (a copied vehicle's lamp) starts afresh, with the material of its own glass.
  Ptr<Material> material;  // the renderer's own copy
  Color targetColor = Color::black;
  Color shownColor = Color::black;  // what was last written to the material
  bool initialized = false;
  // The light as last refreshed: while it is unchanged, so is the glow.
  bool lightSeen = false;
  bool seenEnabled = false;
  float seenIntensity = 0.0f;
  Color seenColor = Color::black;

  DVS_Emission() = default;
  DVS_Emission(const DVS_Emission& other);
  DVS_Emission& operator=(const DVS_Emission& other);

  // Takes the renderer's own material and switches its emission on; logs and stays
  // uninitialised (trying again next frame) without a renderer or material.
  void Initialize();
  // Follows the light: initialises on the first call, then sets the glow from its intensity.
  void Refresh(DVS_Light& light);

  void VisitFields(FieldVisitor& v);
};

}  // namespace cw
