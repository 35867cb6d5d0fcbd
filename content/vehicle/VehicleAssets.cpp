#include "content/vehicle/VehicleAssets.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/vehicle/VehicleParticles.h"
#include "content/vehicle/VehicleSkidmarks.h"
#include "content/vehicle/VehicleSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "game/vehicle/DVS_AssetPaths.h"
#include "content/vehicle/CoachCustomization.h"
#include "game/vehicle/DVS_DemoMaterials.h"
#include "game/vehicle/DVS_DemoVehicles.h"
#include "game/vehicle/DVS_GroundMaterials.h"
#include "game/vehicle/DVS_InitialSettings.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_Skidmarks.h"

namespace cw::content {
namespace {

using Behavior = DVS_Settings::BehaviorType;
using SteeringType = DVS_CarControllerV4::SteeringType;

std::unique_ptr<PhysicMaterial> MakeMaterial(float dynamicFriction, float staticFriction) {
  auto material = std::make_unique<PhysicMaterial>();
  material->dynamicFriction = dynamicFriction;
  material->staticFriction = staticFriction;
  return material;
}

AudioClip* Clip(std::string_view path) { return Resources::Load<AudioClip>(path); }

template <size_t N>
std::vector<Ptr<AudioClip>> Clips(const std::array<std::string_view, N>& paths) {
  std::vector<Ptr<AudioClip>> clips;
  for (std::string_view path : paths) clips.emplace_back(Clip(path));
  return clips;
}

// Everyday handling: every assist on, the stock curves.
Behavior Balanced() {
  Behavior b;
  b.behaviorName = "Balanced";
  b.ABS = true;
  b.ESP = true;
  b.TCS = true;
  return b;
}

// A loaded 12 m coach: wide lock at walking pace (about 50 degrees, a 21 m turning circle),
// little lock at speed, slow and steady steering, firm anti-roll, calm gear changes.
Behavior CityBus() {
  Behavior b;
  b.behaviorName = "City Bus";
  b.ABS = true;
  b.ESP = true;
  b.TCS = true;
  b.counterSteering = false;
  b.steeringCurve = AnimationCurve{{0.0f, 50.0f}, {20.0f, 38.0f}, {50.0f, 20.0f}, {80.0f, 11.0f}, {100.0f, 8.0f}};
  b.highSpeedSteerAngleMinimum = 8.0f;
  b.highSpeedSteerAngleMaximum = 20.0f;
  b.highSpeedSteerAngleAtspeedMinimum = 60.0f;
  b.highSpeedSteerAngleAtspeedMaximum = 100.0f;
  b.counterSteeringMinimum = 0.1f;
  b.counterSteeringMaximum = 0.5f;
  b.steeringSensitivityMinimum = 0.3f;
  b.steeringSensitivityMaximum = 0.7f;
  b.steerHelperAngularVelStrengthMinimum = 0.1f;
  b.steerHelperAngularVelStrengthMaximum = 0.5f;
  b.steerHelperLinearVelStrengthMinimum = 0.1f;
  b.steerHelperLinearVelStrengthMaximum = 0.5f;
  b.tractionHelperStrengthMinimum = 0.1f;
  b.tractionHelperStrengthMaximum = 0.6f;
  b.antiRollFrontHorizontalMinimum = 8000.0f;
  b.antiRollRearHorizontalMinimum = 8000.0f;
  b.gearShiftingDelayMaximum = 0.6f;
  b.angularDrag = 0.5f;
  b.angularDragHelperMinimum = 0.1f;
  b.angularDragHelperMaximum = 0.5f;
  b.forwardExtremumSlip = 0.4f;
  b.forwardExtremumValue = 1.0f;
  b.forwardAsymptoteSlip = 0.8f;
  b.forwardAsymptoteValue = 0.6f;
  b.sidewaysExtremumSlip = 0.25f;
  b.sidewaysExtremumValue = 1.0f;
  b.sidewaysAsymptoteSlip = 0.6f;
  b.sidewaysAsymptoteValue = 0.8f;
  return b;
}

// Loose and quick: drift frictions and the steering yaw torque on, traction and stability
// control off, quick steering, fast shifts.
Behavior Sporty() {
  Behavior b;
  b.behaviorName = "Sporty";
  b.ABS = true;
  b.ESP = false;
  b.TCS = false;
  b.tractionHelper = false;
  b.applyExternalWheelFrictions = true;
  b.applyRelativeTorque = true;
  b.steeringCurve = AnimationCurve{{0.0f, 40.0f}, {50.0f, 25.0f}, {100.0f, 14.0f}, {150.0f, 9.0f}, {200.0f, 7.0f}};
  b.counterSteeringMinimum = 0.5f;
  b.counterSteeringMaximum = 1.0f;
  b.steeringSensitivityMinimum = 0.8f;
  b.steeringSensitivityMaximum = 1.0f;
  b.gearShiftingDelayMaximum = 0.15f;
  b.angularDrag = 0.05f;
  b.sidewaysAsymptoteValue = 0.7f;
  return b;
}

std::unique_ptr<DVS_Settings> MakeSettings() {
  auto settings = std::make_unique<DVS_Settings>();
  settings->behaviorTypes = {Balanced(), CityBus(), Sporty()};
  settings->behaviorSelectedIndex = kCityBusBehaviorIndex;
  settings->overrideBehavior = true;
  // A phone game: the on-screen controls drive (the keyboard and pads still do beside them).
  settings->mobileControllerEnabled = true;
  settings->audioMixer = Resources::Load<AudioMixerGroup>(kVehicleMixerPath);
  settings->bumpClip = Clip(kBumpClipPath);
  settings->wheelDeflateClip = Clip(kWheelDeflateClipPath);
  settings->wheelInflateClip = Clip(kWheelInflateClipPath);
  settings->wheelFlatClip = Clip(kWheelFlatClipPath);
  settings->gearShiftingClips = Clips(kGearShiftClipPaths);
  settings->crashClips = Clips(kCrashClipPaths);
  settings->blowoutClip = Clips(kBlowOffClipPaths);
  settings->exhaustFlameClips = Clips(kExhaustPopClipPaths);
  settings->reversingClip = Clip(kReverseClipPath);
  settings->windClip = Clip(kWindClipPath);
  settings->brakeClip = Clip(kBrakeClipPath);
  settings->turboClip = Clip(kTurboClipPath);
  settings->NOSClip = Clip(kNitrousClipPath);
  settings->indicatorClip = Clip(kIndicatorClipPath);
  // Brake lamps light the road behind as pixel lights: per vertex, a long road quad with one
  // corner by the lamp would glow red along its length.
  settings->useBrakeLightsAsVertexLights = false;
  // Loose props (cones, barriers) live where the wheels' rays do not look: a tyre rolls
  // through a cone as the body knocks it away, and never stands on one.
  settings->PropLayer = "Ignore Raycast";
  // Particle templates live in the running engine; settings loaded without one carry none.
  settings->contactParticles = ContactParticlesTemplate();
  settings->scratchParticles = ScratchParticlesTemplate();
  return settings;
}

DVS_GroundMaterials::GroundMaterialFrictions Ground(std::string_view materialPath, float forwardStiffness,
                                                    float sidewaysStiffness, float slip, float damp, float volume,
                                                    std::string_view soundPath, bool deflate = false) {
  DVS_GroundMaterials::GroundMaterialFrictions g;
  g.groundMaterial = Resources::Load<PhysicMaterial>(materialPath);
  g.forwardStiffness = forwardStiffness;
  g.sidewaysStiffness = sidewaysStiffness;
  g.slip = slip;
  g.damp = damp;
  g.volume = volume;
  g.groundSound = Clip(soundPath);
  g.deflate = deflate;
  return g;
}

std::unique_ptr<DVS_GroundMaterials> MakeGroundMaterials() {
  auto table = std::make_unique<DVS_GroundMaterials>();
  // Loose grounds grip less, slide sooner before they sound (higher slip), and drag the wheel
  // more when coasting (higher damping).
  table->frictions = {
      Ground(kAsphaltMaterialPath, 1.0f, 1.0f, 0.25f, 1.0f, 1.0f, kSkidAsphaltClipPath),
      Ground(kGrassMaterialPath, 0.65f, 0.6f, 0.4f, 3.0f, 0.5f, kSkidOffroadClipPath),
      Ground(kDirtMaterialPath, 0.8f, 0.75f, 0.35f, 2.0f, 0.7f, kSkidOffroadClipPath),
      Ground(kSandMaterialPath, 0.5f, 0.45f, 0.45f, 6.0f, 0.6f, kSkidOffroadClipPath),
      Ground(kSpikeStripMaterialPath, 1.0f, 1.0f, 0.25f, 1.0f, 1.0f, kSkidAsphaltClipPath, true),
  };
  for (size_t i = 0; i < table->frictions.size(); ++i) {
    const bool loose = i == static_cast<size_t>(GroundKind::Grass) || i == static_cast<size_t>(GroundKind::Dirt) ||
                       i == static_cast<size_t>(GroundKind::Sand);
    table->frictions[i].skidmark = loose ? LooseSkidmarksTemplate() : PavedSkidmarksTemplate();
  }
  DVS_GroundMaterials::TerrainFrictions terrain;
  terrain.groundMaterial = Resources::Load<PhysicMaterial>(kTerrainMaterialPath);
  for (GroundKind layer : {GroundKind::Asphalt, GroundKind::Grass, GroundKind::Dirt, GroundKind::Sand}) {
    terrain.splatmapIndexes.push_back({static_cast<int>(layer)});
  }
  table->terrainFrictions = {terrain};
  return table;
}

template <class T>
void RegisterEmpty() {
  Resources::Register(std::string(T::kPath), [] { return std::make_unique<T>(); });
}

}  // namespace

void RegisterVehicleAssets() {
  RegisterVehicleSounds();
  RegisterCustomizationAssets();
  Resources::Register(std::string(kAsphaltMaterialPath), [] { return MakeMaterial(0.9f, 1.0f); });
  Resources::Register(std::string(kGrassMaterialPath), [] { return MakeMaterial(0.5f, 0.6f); });
  Resources::Register(std::string(kDirtMaterialPath), [] { return MakeMaterial(0.6f, 0.7f); });
  Resources::Register(std::string(kSandMaterialPath), [] { return MakeMaterial(0.4f, 0.5f); });
  Resources::Register(std::string(kSpikeStripMaterialPath), [] { return MakeMaterial(0.9f, 1.0f); });
  Resources::Register(std::string(kTerrainMaterialPath), [] { return MakeMaterial(0.6f, 0.7f); });
  Resources::Register(std::string(kConcreteMaterialPath), [] { return MakeMaterial(0.7f, 0.8f); });
  Resources::Register(std::string(kVehicleMixerPath), [] { return AudioMixerGroup::Create("Vehicle"); });
  // A tall bus mirror: 144 x 256 pixels. Unlit pale glass, which is what shows until a picture is drawn.
  Resources::Register(std::string(kMirrorPicturePath), [] { return std::make_unique<RenderTexture>(144, 256, "Mirror Picture"); });
  // The rear-view mirror: a wide strip, 256 x 80.
  Resources::Register(std::string(kRearViewPicturePath),
                      [] { return std::make_unique<RenderTexture>(256, 80, "Rear View Picture"); });
  Resources::Register(std::string(kMirrorGlassPath), [] {
    auto glass = std::make_unique<Material>(Color(0.86f, 0.9f, 0.94f, 1.0f), "Mirror Glass");
    glass->unlit = true;
    return glass;
  });

  Resources::Register(std::string(DVS_Settings::kPath), [] { return MakeSettings(); });
  Resources::Register(std::string(DVS_GroundMaterials::kPath), [] { return MakeGroundMaterials(); });
  RegisterEmpty<DVS_InitialSettings>();
  RegisterEmpty<DVS_AssetPaths>();
  RegisterEmpty<DVS_DemoMaterials>();
  RegisterEmpty<DVS_DemoVehicles>();
}

}  // namespace cw::content

namespace cw::content {
namespace {
// The game ships with these assets from the first frame on; registering again (as a test
// does for a fresh copy) replaces them.
[[maybe_unused]] const bool kVehicleAssetsRegistered = (RegisterVehicleAssets(), true);
}  // namespace
}  // namespace cw::content
