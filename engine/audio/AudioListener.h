#pragma once
// AudioListener: the ears of the scene, usually on the camera. It also carries the global
// audio settings: the pause the game uses to freeze all sound, and the master volume.

#include <string_view>

#include "engine/core/Component.h"

namespace cw {

class AudioListener final : public Component {
  CW_COMPONENT(AudioListener)

 public:
  ~AudioListener() override;

  // While paused, sources hold their position (those with ignoreListenerPause go on).
  static bool pause();
  static void SetPause(bool paused);
  // Master volume, 0..1.
  static float volume();
  static void SetVolume(float volume);
  // The listener enabled last and still enabled, or null.
  static AudioListener* active();

  static void VisitStaticFields(FieldVisitor& v);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace cw
