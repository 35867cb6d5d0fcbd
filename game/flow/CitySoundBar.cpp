/*
 * The first instance to start registers itself and survives scene loads; the mute and restore
 * calls then change just the volume of its source, without stopping it.
 */
#include "game/flow/CitySoundBar.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace cw {

CW_REGISTER_COMPONENT(CitySoundBar);

void CitySoundBar::Start() {
  // Done before the duplicate check, so a copy about to be destroyed still resumes time and sound.
  Time::SetTimeScale(1.0f);
  AudioListener::SetPause(false);
  if (instance) {
    Object::Destroy(gameObject());
    return;
  }
  instance = this;
  Object::DontDestroyOnLoad(gameObject());
}

void CitySoundBar::MuteMenuMusic() {
  if (SoundPortion) SoundPortion->volume = kGameplayVolume;
}

void CitySoundBar::RestoreMenuMusic() {
  if (SoundPortion) SoundPortion->volume = kMenuVolume;
}

void CitySoundBar::VisitFields(FieldVisitor& v) { CW_FIELD(v, SoundPortion); }

void CitySoundBar::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
