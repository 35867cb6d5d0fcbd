#pragma once
// The menu music: one sound source made in the first scene that survives every load. It is
// silent while a gameplay scene runs and plays at half volume in the menus.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace cw {

class CitySoundBar final : public Component {
  CW_COMPONENT(CitySoundBar)

 public:
  static constexpr float kMenuVolume = 0.5f;
  static constexpr float kGameplayVolume = 0.0f;

  // The first one created; later copies destroy themselves.
  static inline Ptr<CitySoundBar> instance;

  Ptr<AudioSource> SoundPortion;

  // Called at the start of the story, time-challenge and parking scenes.
  void MuteMenuMusic();
  // Called at the start of the home and level-select menus.
  void RestoreMenuMusic();

  void Start() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);
};

}  // namespace cw
