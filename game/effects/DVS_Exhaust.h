#pragma once
// An exhaust pipe's effects: smoke puffs while the engine runs at walking pace (thicker on the
// throttle), flames with a pop and a glow on a back-fire (the throttle lifted high in the rev
// range) and under boost, and the flare of the flame seen by the camera. Between flames it
// idles out of the frame until the engine's state that it follows changes (see
// DVS_EffectSwitches): what it sets then depends on nothing else.

#include "engine/math/Color.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class AudioSource;
class DVS_EffectSwitches;
class LensFlare;
class Light;
class ParticleSystem;

class DVS_Exhaust final : public DVS_Core {
  CW_COMPONENT(DVS_Exhaust)

 public:
  // Settings.
  Ptr<ParticleSystem> flame;  // optional
  float flareBrightness = 1.0f;
  Color flameColor{1.0f, 0.0f, 0.0f, 1.0f};       // back-fire
  Color boostFlameColor{0.0f, 0.0f, 1.0f, 1.0f};  // under boost
  bool previewFlames = false;                     // the flame always on
  float minEmission = 5.0f, maxEmission = 20.0f;  // smoke particles a second at idle / on the throttle
  float minSize = 1.0f, maxSize = 4.0f;           // smoke start size, m
  float minSpeed = 0.1f, maxSpeed = 1.0f;         // smoke start speed, m/s

  // State.
  float flameTime = 0.0f;  // seconds the current back-fire has lasted

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

  ParticleSystem* smoke() const;
  Light* flameLight() const;
  AudioSource* flameSound() const;

 private:
  void Smoke(const DVS_CarControllerV4& vehicle);
  // True while the flame burns.
  bool Flame(const DVS_CarControllerV4& vehicle);
  void Flare();
  uint32_t Follows() const;
  void Wake();

  struct State {
    Ptr<ParticleSystem> smoke;
    Ptr<Light> flameLight;
    Ptr<LensFlare> lensFlare;
    Ptr<AudioSource> flameSound;
    Ptr<DVS_EffectSwitches> switches;
    float finalFlareBrightness = 0.0f;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
};

}  // namespace cw
