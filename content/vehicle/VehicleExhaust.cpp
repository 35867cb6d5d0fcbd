/*
 * Builds the tail pipe of a vehicle template as a small tree of objects: the pipe with its smoke,
 * a flame under it, and a light with a lens flare under the flame. Position follows from the
 * vehicle's figures, while sizes, colours and lifetimes come in two sets, one for the small car
 * and one for everything else. Smoke is set up to run from the start; flame, light and flare are
 * created switched off or dark, and the effects component added last receives the flame and the
 * ranges to work within.
 */
#include "content/vehicle/VehicleExhaust.h"

#include <memory>
#include <string>
#include <string_view>

#include "content/vehicle/Coaches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/effects/DVS_Exhaust.h"

namespace cw::content {
namespace {

constexpr std::string_view kFlameMaterialPath = "Vehicle/Exhaust Flame";

// Registers the material on the first call only; the check keeps later vehicles from replacing the
// entry, so their flames share one material.
Material* FlameMaterial() {
  if (!Resources::Has(kFlameMaterialPath)) {
    Resources::Register(std::string(kFlameMaterialPath), [] {
      auto material = std::make_unique<Material>(Color::white, "Exhaust Flame");
      material->additive = true;
      material->transparent = true;
      return std::unique_ptr<Object>(std::move(material));
    });
  }
  return Resources::Load<Material>(kFlameMaterialPath);
}

}  // namespace

void AddExhaust(GameObject* root, VehicleKind kind, const VehicleFigures& f) {
  // The van counts as a coach here and gets the larger, darker smoke. With a body 2.5 m wide, a
  // coach's pipe sits at x = -1.25 + 0.5 = -0.75 m.
  const bool car = kind == VehicleKind::SmallCar;
  // The pipe ends under the rear bumper, on the kerb side away from the doors, pointing back.
  const Vector3 at(-f.widthM * 0.5f + (car ? 0.35f : 0.5f), f.groundClearanceM * 0.6f, -f.lengthM * 0.5f - 0.02f);
  GameObject* exhaust = GameObject::Create("Exhaust", root->transform());
  exhaust->transform()->SetLocalPosition(at);
  // The half turn makes local +z point behind the vehicle, so child offsets along +z lead away
  // from the body.
  exhaust->transform()->SetLocalEulerAngles(Vector3(-10.0f, 180.0f, 0.0f));

  auto* smoke = exhaust->AddComponent<ParticleSystem>();
  smoke->main.startLifetime = car ? 1.5f : 2.5f;
  smoke->main.startColor = car ? Color(0.55f, 0.55f, 0.58f, 0.25f) : Color(0.3f, 0.3f, 0.32f, 0.35f);
  smoke->main.gravityModifier = -0.02f;  // warm: it rises a little
  smoke->main.maxParticles = 64;
  // Puffs stay where they were emitted instead of being dragged along by the moving vehicle.
  smoke->main.simulationSpace = ParticleSystemSimulationSpace::World;
  smoke->shape.angle = 15.0f;
  exhaust->AddComponent<ParticleSystemRenderer>();

  GameObject* flameObject = GameObject::Create("Exhaust Flame", exhaust->transform());
  auto* flame = flameObject->AddComponent<ParticleSystem>();
  flame->main.startLifetime = 0.08f;
  flame->main.startSpeed = 4.0f;
  flame->main.startSize = car ? 0.18f : 0.3f;
  flame->main.maxParticles = 24;
  // At 120 a second and 0.08 s of life about 10 particles are alive at once, well under the cap of
  // 24.
  flame->emission.rateOverTime = 120.0f;
  flame->emission.enabled = false;
  flame->shape.angle = 8.0f;
  flameObject->AddComponent<ParticleSystemRenderer>()->sharedMaterial = FlameMaterial();
  GameObject* glow = GameObject::Create("Exhaust Flame Light", flameObject->transform());
  glow->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.3f));
  auto* light = glow->AddComponent<Light>();
  light->color = Color(1.0f, 0.45f, 0.1f);
  light->intensity = 0.0f;
  light->range = 3.0f;
  auto* flare = glow->AddComponent<LensFlare>();
  flare->brightness = 0.0f;
  flare->size = 0.2f;

  auto* effects = exhaust->AddComponent<DVS_Exhaust>();
  effects->flame = flame;
  effects->flameColor = Color(1.0f, 0.45f, 0.1f, 1.0f);
  effects->boostFlameColor = Color(0.35f, 0.5f, 1.0f, 1.0f);
  effects->minSize = car ? 0.2f : 0.35f;
  effects->maxSize = car ? 0.5f : 0.9f;
  effects->minEmission = 5.0f;
  effects->maxEmission = 20.0f;
  effects->minSpeed = 0.3f;
  effects->maxSpeed = 1.2f;
}

}  // namespace cw::content
