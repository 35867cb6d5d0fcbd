#pragma once
// The base of the vehicle simulation's components: cached access to the global settings,
// the ground table, the scene manager and the vehicle that owns the component, and helpers
// that make positioned sound sources, audio filters and wheel colliders, and apply the
// selected handling preset to a vehicle.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace cw {

class AudioClip;
class AudioMixerGroup;
class AudioSource;
class GameObject;
class DVS_Settings;
class DVS_GroundMaterials;
class DVS_SceneManager;
class DVS_CarControllerV4;

class DVS_Core : public Component {
 public:
  DVS_Core() = default;
  // A copy looks its owning vehicle up again.
  DVS_Core(const DVS_Core& other) : Component(other) {}

  // Process-wide caches, filled on first use and refilled when their object is gone.
  static inline Ptr<DVS_Settings> settingsCache;
  static inline Ptr<DVS_GroundMaterials> groundMaterialsCache;
  static inline Ptr<DVS_SceneManager> sceneManagerCache;

  static DVS_Settings* GetSettings();
  static DVS_GroundMaterials* GetGroundMaterials();
  // Finds the scene manager in the scene or makes one.
  static DVS_SceneManager* GetSceneManager();

  // The vehicle this component belongs to: the nearest controller on this object or a
  // parent, inactive ones included; found once, then cached (inline: lamps, wheels and
  // dials ask for it every frame).
  DVS_CarControllerV4* CarController() { return carControllerCache ? carController_ : FindCarController(); }
  void SetCarController(DVS_CarControllerV4* controller);

  // A sound source on a new object `name` under parent's "All Audio Sources" child (made when
  // missing), placed at the parent (then at `localPosition` in the forms that take one).
  // Both distances 0 make it 2D, otherwise it is 3D. With `destroyAfterFinished` the object
  // goes after the clip's length, or at once without a clip.
  static AudioSource* CreateAudioSource(AudioMixerGroup* mixerGroup, GameObject* parent, const Vector3& localPosition,
                                        std::string_view name, float minDistance, float maxDistance, float volume,
                                        AudioClip* clip, bool loop, bool playNow, bool destroyAfterFinished);
  static AudioSource* CreateAudioSource(AudioMixerGroup* mixerGroup, GameObject* parent, std::string_view name,
                                        float minDistance, float maxDistance, float volume, AudioClip* clip, bool loop,
                                        bool playNow, bool destroyAfterFinished);
  static AudioSource* CreateAudioSource(GameObject* parent, std::string_view name, float minDistance,
                                        float maxDistance, float volume, AudioClip* clip, bool loop, bool playNow,
                                        bool destroyAfterFinished);
  static AudioSource* CreateAudioSource(GameObject* parent, const Vector3& localPosition, std::string_view name,
                                        float minDistance, float maxDistance, float volume, AudioClip* clip, bool loop,
                                        bool playNow, bool destroyAfterFinished);

  static void AddHighPassFilter(AudioSource* source, float cutoffFrequency, int resonanceQ);
  static void AddLowPassFilter(AudioSource* source, float cutoffFrequency);

  // Builds a wheel collider per wheel model of the vehicle (an authoring aid).
  static void CreateWheelColliders(DVS_CarControllerV4* controller);

  // Applies the selected handling preset to the vehicle, keeping its own tuning wherever it
  // lies inside the preset's bounds. Nothing happens without a selected preset.
  static void SetBehavior(DVS_CarControllerV4* controller);

  std::string_view className() const override { return "DVS_Core"; }

 protected:
  Ptr<DVS_CarControllerV4> carControllerCache;

 private:
  DVS_CarControllerV4* FindCarController();
  // The cached handle's controller while the handle says it lives (the handle's own pointer
  // needs the controller's full type to read).
  DVS_CarControllerV4* carController_ = nullptr;

  static AudioSource* MakeAudioSource(AudioMixerGroup* mixerGroup, bool useMixer, GameObject* parent,
                                      const Vector3* localPosition, std::string_view name, float minDistance,
                                      float maxDistance, float volume, AudioClip* clip, bool loop, bool playNow,
                                      bool destroyAfterFinished);
};

}  // namespace cw
