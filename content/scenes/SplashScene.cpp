#include "content/scenes/SceneBuilders.h"
#include "content/sounds/MenuMusic.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/flow/CitySoundBar.h"

namespace cw::content {

// The first scene: the persistent menu music starts here.
void BuildSplashScene(Scene&) {
  GameObject* music = GameObject::Create("CitySoundBar");
  auto* bar = music->AddComponent<CitySoundBar>();
  GameObject* portion = GameObject::Create("SoundPortion", music->transform());
  auto* source = portion->AddComponent<AudioSource>();
  source->clip = MenuMusicClip();
  source->loop = true;
  source->playOnAwake = true;
  source->volume = CitySoundBar::kMenuVolume;
  bar->SoundPortion = source;
}

}  // namespace cw::content
