#pragma once
// One lamp of a vehicle (head light, high beam, brake, reverse, park, indicator, an external
// or interior light): it reads its vehicle's switches and driving state each frame and eases
// the light source on its object toward what its kind calls for. It can drive a lens flare,
// a light trail and the glow of lamp materials, ticks for the indicators, and breaks under
// collision damage until it is repaired. A lamp that has settled (dark, or lit with nothing
// that follows the camera or its light's colour) idles out of the frame until one of its
// vehicle's switches that it follows changes (see DVS_EffectSwitches), it is hit or mended,
// or a field of it is written.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "game/effects/DVS_Emission.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class AudioClip;
class AudioSource;
class DVS_EffectSwitches;
class LensFlare;
class TrailRenderer;

class DVS_Light final : public DVS_Core {
  CW_COMPONENT(DVS_Light)

 public:
  enum class LightType {
    HeadLight = 0,
    BrakeLight = 1,
    ReverseLight = 2,
    Indicator = 3,
    ParkLight = 4,
    HighBeamHeadLight = 5,
    External = 6,
    Interior = 7
  };

  // Settings.
  Ptr<LensFlare> lensFlare;     // optional; found on this object at initialisation
  Ptr<TrailRenderer> trail;     // optional; the first among the children at initialisation
  float defaultIntensity = 1.0f;  // full on; taken from the light source as authored
  float flareBrightness = 1.5f;   // scale of the flare
  LightType lightType = LightType::HeadLight;
  float inertia = 1.0f;  // easing speed: each frame closes dt × inertia × 20 of the gap (clamped)
  LightRenderMode renderMode = LightRenderMode::Auto;
  bool overrideRenderMode = false;  // keep renderMode; otherwise the global settings choose it
  int refreshRate = 30;             // flare updates a second; 0 never
  std::vector<DVS_Emission> emission;
  bool useEmissionTexture = false;  // drive the emission entries
  float strength = 100.0f;          // falls with collision damage
  bool isBreakable = true;
  int breakPoint = 35;  // broken at this strength or below

  // The light source on this object, looked up on first use (inline: asked for several
  // times a step).
  Light* LightSource() {
    if (Light* cached = links.lightSource.get()) return cached;
    return FindLightSource();
  }
  // The tick of the indicators, from the global settings.
  AudioClip* IndicatorClip() const;

  // Runs at creation.
  void Initialize();
  // Lowers the strength by 20 × impulse; the lamp breaks at `breakPoint` or below.
  void Damage(float impulse);
  // The collision damage of the vehicle's damage record: lowers the strength by `amount`
  // (its own fall-off already applied), breaking the lamp at `breakPoint` or below. A lamp
  // that is broken or unbreakable takes nothing.
  void DamageStrength(float amount);
  // Breaks the lamp outright (it goes dark until repaired), unless it is unbreakable.
  void Break();
  // Back to the strength it was made with, whole.
  void Repair();
  // Back into the frame at once: something it follows changed other than its switches.
  void Wake();
  bool broken() const { return state.broken; }
  float initialStrength() const { return state.initialStrength; }

  // Set-up aid: a lamp ahead of the vehicle's origin faces forward, one behind faces back.
  void CheckRotation();

  // Eases the intensity toward `target`; below 0.05 the light goes out at once.
  void Lighting(float target);
  void Lighting(float target, float range, float spotAngle);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  struct State {
    float finalFlareBrightness = 0.0f;
    float flareTimer = 0.0f;
    bool hasParkLight = false;
    bool hasHighBeam = false;
    float initialStrength = 100.0f;
    bool broken = false;
    DVS_CarControllerV4::IndicatorsOn indicatorState = DVS_CarControllerV4::IndicatorsOn::Off;
    bool beamAimed = false;   // the head lamp's pitch has been set since it started
    float beamPitch = 0.0f;   // degrees down
    float target = 0.0f;      // what the last easing step aimed at
  };

  Light* FindLightSource();
  void Follow(DVS_CarControllerV4& vehicle);
  // The switches this lamp follows as it is now, or none (0) when none matter to it.
  uint32_t Follows() const;
  // This frame changed nothing that the next frames, on the same switches, would change.
  bool Settled(const Light& source, float before) const;
  void UpdateFlare(const Light& source);
  void AimBeam(float pitchDegrees);
  void Indicators(DVS_CarControllerV4& vehicle);
  void Blink(DVS_CarControllerV4& vehicle);

  State state;
  // Its light, tick and vehicle's switches, found on first use or at start; a copy (of a
  // whole vehicle) finds its own.
  struct Links {
    Ptr<Light> lightSource;
    Ptr<AudioSource> indicatorSound;
    Ptr<DVS_EffectSwitches> switches;
    Links() = default;
    Links(const Links&) {}
    Links& operator=(const Links&) { return *this; }
  } links;
};

inline constexpr std::string_view kDVS_LightTypeNames[] = {
    "HeadLight", "BrakeLight", "ReverseLight", "Indicator", "ParkLight", "HighBeamHeadLight", "External", "Interior"};
constexpr std::span<const std::string_view> EnumNames(DVS_Light::LightType) { return kDVS_LightTypeNames; }

}  // namespace cw
