#include "content/scenes/SceneBuilders.h"
#include "content/ads/AdUnits.h"
#include "content/sounds/MenuMusic.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/flow/CitySoundBar.h"

namespace cw::content {

// The first scene: the persistent menu music and the ad manager start here.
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

  GameObject* ads = GameObject::Create("Ads_Code_Manager");
  ApplyShippedAdUnits(*ads->AddComponent<Ads_Code_Manager>());
}

}  // namespace cw::content
