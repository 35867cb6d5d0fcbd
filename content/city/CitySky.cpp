/*
 * Apply writes one preset's light, sky and fog into the scene's sun and the shared
 * RenderEnvironment, and records which preset it used. Update compares that record with the public
 * field, so assigning preset is enough to switch the look. At dusk Update also follows the active
 * player vehicle to light its lamps.
 */
#include "content/city/CitySky.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(CitySky);

void CitySky::Awake() { Apply(); }

void CitySky::Update() {
  // Only a different preset triggers this; a new fogDensity or sun alone waits for the next Apply.
  if (!state.any || state.applied != preset) Apply();
  if (preset != Preset::Dusk) return;
  // The driver switches the head lamps on as the light goes (once for each vehicle taken over).
  const DVS_SceneManager* manager = DVS_Core::GetSceneManager();
  DVS_CarControllerV4* player = manager ? manager->activePlayerVehicle.get() : nullptr;
  // Lighting once leaves the driver free to switch the lamps off. Only the last vehicle is
  // remembered, so going back to an earlier one lights it again.
  if (player && player != state.litVehicle.get()) {
    player->lowBeamHeadLightsOn = true;
    state.litVehicle = player;
  }
}

void CitySky::Apply() {
  state.any = true;
  state.applied = preset;
  RenderEnvironment& env = RenderSettings::current();
  // With no sun assigned, the sky, ambient light and fog are still set.
  Light* light = sun.get();
  if (preset == Preset::Day) {
    if (light) {
      light->transform()->SetRotation(Quaternion::Euler(50.0f, -35.0f, 0.0f));
      light->color = Color(1.0f, 0.96f, 0.88f);
      light->intensity = 1.05f;
    }
    env.skyColor = Color(0.33f, 0.55f, 0.86f);
    env.horizonColor = Color(0.76f, 0.84f, 0.92f);
    env.groundColor = Color(0.34f, 0.36f, 0.32f);
    env.ambientLight = Color(0.45f, 0.48f, 0.53f);
    env.fogColor = Color(0.74f, 0.82f, 0.90f);
    env.fogDensity = fogDensity;
    return;
  }
  // Dusk: the sun a few degrees above the western roofs, most of the light gone from the sky.
  if (light) {
    light->transform()->SetRotation(Quaternion::Euler(7.0f, 80.0f, 0.0f));
    light->color = Color(1.0f, 0.55f, 0.3f);
    light->intensity = 0.3f;
  }
  env.skyColor = Color(0.07f, 0.09f, 0.2f);
  env.horizonColor = Color(0.5f, 0.27f, 0.2f);
  env.groundColor = Color(0.06f, 0.06f, 0.07f);
  env.ambientLight = Color(0.09f, 0.1f, 0.15f);
  env.fogColor = Color(0.16f, 0.13f, 0.17f);
  // The field keeps the day's value, so repeated calls don't compound: 0.0016 gives 0.0024 each
  // time.
  env.fogDensity = fogDensity * 1.5f;
}

void CitySky::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, preset);
  CW_FIELD(v, fogDensity);
  CW_FIELD(v, sun);
}

}  // namespace cw
