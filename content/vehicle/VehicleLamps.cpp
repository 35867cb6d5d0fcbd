#include "content/vehicle/VehicleLamps.h"

#include <memory>
#include <string>
#include <string_view>

#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/effects/DVS_Light.h"

namespace cw::content {
namespace {

using Kind = DVS_Light::LightType;

// One pair of lamps (or a single lamp on the centre line), right-hand side given, by name.
struct LampFigures {
  std::string_view name;
  Kind kind;
  Vector3 glassCentre;  // m, in the vehicle's frame, on the right (+x) side
  Vector3 glassSize;    // m
  bool pair = true;     // mirrored to the left side
  LightType source = LightType::Point;
  Color glass;          // the unlit glass
  Color light;
  float intensity = 1.0f;  // full on
  float range = 5.0f;      // m; a head lamp's beam takes its range from the switches
  float spotAngle = 90.0f; // degrees, full cone
  float flareSize = 0.0f;  // share of the screen's height at flare brightness 1; 0: no flare
  float glow = 1.0f;       // the glass's glow per unit of intensity
};

const Color kHeadGlass{0.82f, 0.84f, 0.86f, 1.0f};
const Color kTailGlass{0.26f, 0.02f, 0.02f, 1.0f};
const Color kAmberGlass{0.4f, 0.2f, 0.02f, 1.0f};
const Color kClearGlass{0.78f, 0.78f, 0.8f, 1.0f};
const Color kHeadBeam{1.0f, 0.95f, 0.84f, 1.0f};
const Color kBrakeRed{1.0f, 0.08f, 0.04f, 1.0f};
const Color kAmber{1.0f, 0.55f, 0.08f, 1.0f};
const Color kReverseWhite{0.95f, 0.95f, 1.0f, 1.0f};
const Color kSaloon{1.0f, 0.88f, 0.7f, 1.0f};

// The lamp faces of a coach's ends (the body paints them at these places): head lamps and
// indicators under the windscreen, tail lamps in the rear corners with the indicators above.
std::vector<LampFigures> CoachLamps(const VehicleFigures& f) {
  const float hw = f.widthM * 0.5f, hl = f.lengthM * 0.5f, y0 = f.groundClearanceM;
  const float front = hl + 0.012f, rear = -hl - 0.012f;
  return {
      {.name = "HeadLight", .kind = Kind::HeadLight, .glassCentre = {hw - 0.325f, y0 + 0.52f, front},
       .glassSize = {0.45f, 0.2f, 0.03f}, .source = LightType::Spot, .glass = kHeadGlass, .light = kHeadBeam,
       .intensity = 3.5f, .range = 50.0f, .spotAngle = 90.0f, .flareSize = 0.3f, .glow = 0.25f},
      {.name = "Indicator_Front", .kind = Kind::Indicator, .glassCentre = {hw - 0.65f, y0 + 0.52f, front},
       .glassSize = {0.2f, 0.2f, 0.03f}, .glass = kAmberGlass, .light = kAmber, .intensity = 1.2f, .range = 3.0f},
      {.name = "BrakeLight", .kind = Kind::BrakeLight, .glassCentre = {hw - 0.19f, y0 + 0.82f, rear},
       .glassSize = {0.22f, 0.26f, 0.03f}, .glass = kTailGlass, .light = kBrakeRed, .intensity = 0.8f, .range = 3.5f,
       .flareSize = 0.5f, .glow = 1.7f},
      {.name = "ReverseLight", .kind = Kind::ReverseLight, .glassCentre = {hw - 0.19f, y0 + 0.56f, rear},
       .glassSize = {0.22f, 0.18f, 0.03f}, .glass = kClearGlass, .light = kReverseWhite, .intensity = 1.5f,
       .range = 6.0f, .glow = 0.6f},
      {.name = "Indicator_Rear", .kind = Kind::Indicator, .glassCentre = {hw - 0.19f, y0 + 1.1f, rear},
       .glassSize = {0.22f, 0.3f, 0.03f}, .glass = kAmberGlass, .light = kAmber, .intensity = 1.2f, .range = 3.0f},
      {.name = "InteriorLight", .kind = Kind::Interior, .glassCentre = {0.0f, y0 + f.heightM - 0.08f, 0.0f},
       .glassSize = {0.3f, 0.02f, f.lengthM * 0.6f}, .pair = false, .glass = kClearGlass, .light = kSaloon,
       .intensity = 0.8f, .range = f.lengthM * 0.5f, .glow = 0.5f},
  };
}

// The small car's lamps: head lamps in the nose, tail lamps under the boot lid.
std::vector<LampFigures> CarLamps(const VehicleFigures& f) {
  const float hl = f.lengthM * 0.5f, y0 = f.groundClearanceM;
  const float belt = y0 + 0.68f, noseTop = belt - 0.08f;
  const float front = hl + 0.012f, rear = -hl - 0.012f;
  return {
      {.name = "HeadLight", .kind = Kind::HeadLight, .glassCentre = {0.65f, noseTop - 0.105f, front},
       .glassSize = {0.3f, 0.13f, 0.03f}, .source = LightType::Spot, .glass = kHeadGlass, .light = kHeadBeam,
       .intensity = 4.0f, .range = 50.0f, .spotAngle = 90.0f, .flareSize = 0.25f, .glow = 0.3f},
      {.name = "Indicator_Front", .kind = Kind::Indicator, .glassCentre = {0.83f, noseTop - 0.105f, front},
       .glassSize = {0.06f, 0.13f, 0.03f}, .glass = kAmberGlass, .light = kAmber, .intensity = 1.0f, .range = 2.5f},
      {.name = "BrakeLight", .kind = Kind::BrakeLight, .glassCentre = {0.69f, belt - 0.135f, rear},
       .glassSize = {0.2f, 0.09f, 0.03f}, .glass = kTailGlass, .light = kBrakeRed, .intensity = 0.7f, .range = 2.5f,
       .flareSize = 0.4f, .glow = 1.6f},
      {.name = "ReverseLight", .kind = Kind::ReverseLight, .glassCentre = {0.35f, belt - 0.135f, rear},
       .glassSize = {0.12f, 0.07f, 0.03f}, .glass = kClearGlass, .light = kReverseWhite, .intensity = 1.2f,
       .range = 5.0f, .glow = 0.6f},
      {.name = "Indicator_Rear", .kind = Kind::Indicator, .glassCentre = {0.69f, belt - 0.205f, rear},
       .glassSize = {0.2f, 0.04f, 0.03f}, .glass = kAmberGlass, .light = kAmber, .intensity = 1.0f, .range = 2.5f},
      {.name = "InteriorLight", .kind = Kind::Interior, .glassCentre = {0.0f, y0 + f.heightM + 0.05f, -0.2f},
       .glassSize = {0.2f, 0.02f, 0.2f}, .pair = false, .glass = kClearGlass, .light = kSaloon, .intensity = 0.5f,
       .range = 2.5f, .glow = 0.5f},
  };
}

// The shared glass material of a colour; each lamp's glass makes its own copy when it first glows.
Material* GlassMaterial(const Color& glass) {
  const std::string path = Str("Vehicle/Lamp Glass ", Color32(glass).r, "-", Color32(glass).g, "-", Color32(glass).b);
  if (!Resources::Has(path)) {
    Resources::Register(path, [glass] {
      auto material = std::make_unique<Material>(glass, "Lamp Glass");
      return std::unique_ptr<Object>(std::move(material));
    });
  }
  return Resources::Load<Material>(path);
}

Material* TrailMaterial() {
  constexpr std::string_view kPath = "Vehicle/Lamp Trail";
  if (!Resources::Has(kPath)) {
    Resources::Register(std::string(kPath), [] {
      auto material = std::make_unique<Material>(Color(1.0f, 1.0f, 1.0f, 0.5f), "Lamp Trail");
      material->additive = true;
      material->transparent = true;
      return std::unique_ptr<Object>(std::move(material));
    });
  }
  return Resources::Load<Material>(kPath);
}

void AddLamp(Transform* group, const LampFigures& lamp, float side) {
  const std::string_view sideName = !lamp.pair ? "" : side < 0.0f ? "_L" : "_R";
  const Vector3 at(lamp.glassCentre.x * side, lamp.glassCentre.y, lamp.glassCentre.z);

  GameObject* glass = GameObject::Create(Str(lamp.name, sideName, " Glass"), group);
  AppendGridBox(*glass->AddComponent<MeshFilter>()->mesh(), at, lamp.glassSize, 1.0f, Color::white);
  auto* glassRenderer = glass->AddComponent<MeshRenderer>();
  glassRenderer->sharedMaterial = GlassMaterial(lamp.glass);
  glassRenderer->castShadows = false;

  // The light stands just off the glass, so it lights what lies beyond the lamp, not the lamp;
  // the saloon light hangs under its ceiling glass.
  const Vector3 off = lamp.kind == Kind::Interior ? Vector3(0.0f, -0.1f, 0.0f)
                                                  : Vector3(0.0f, 0.0f, lamp.glassCentre.z > 0.0f ? 0.08f : -0.08f);
  GameObject* object = GameObject::Create(Str(lamp.name, sideName), group);
  object->transform()->SetLocalPosition(at + off);
  auto* source = object->AddComponent<Light>();
  source->type = lamp.source;
  source->color = lamp.light;
  source->intensity = lamp.intensity;
  source->range = lamp.range;
  source->spotAngle = lamp.spotAngle;
  if (lamp.flareSize > 0.0f) {
    auto* flare = object->AddComponent<LensFlare>();
    flare->size = lamp.flareSize;
    flare->brightness = 0.0f;
  }
  if (lamp.kind == Kind::BrakeLight) {
    // The red streak a tail lamp leaves on the eye of a camera that follows it at night.
    GameObject* streak = GameObject::Create("Light Trail", object->transform());
    auto* trail = streak->AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->widthMultiplier = lamp.glassSize.y * 0.6f;
    trail->startColor = lamp.light;
    trail->endColor = Color(lamp.light.r, lamp.light.g, lamp.light.b, 0.0f);
    trail->emitting = false;
    trail->sharedMaterial = TrailMaterial();
  }
  auto* light = object->AddComponent<DVS_Light>();
  light->lightType = lamp.kind;
  light->useEmissionTexture = true;
  DVS_Emission glow;
  glow.lightRenderer = glassRenderer;
  glow.noTexture = true;
  glow.multiplier = lamp.glow;
  light->emission.push_back(glow);
  if (lamp.kind != Kind::Interior) light->CheckRotation();
}

}  // namespace

void AddLamps(GameObject* root, VehicleKind kind, const VehicleFigures& f) {
  GameObject* lights = GameObject::Create("Lights", root->transform());
  const std::vector<LampFigures> lamps = kind == VehicleKind::SmallCar ? CarLamps(f) : CoachLamps(f);
  for (const LampFigures& lamp : lamps) {
    AddLamp(lights->transform(), lamp, 1.0f);
    if (lamp.pair) AddLamp(lights->transform(), lamp, -1.0f);
  }
}

}  // namespace cw::content
