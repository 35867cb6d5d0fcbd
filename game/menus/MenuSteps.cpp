/*
 * Sets the time scale and the audio pause as a pair, swaps a panel for its cover, and passes ad
 * and music calls on to the one instance of each manager, doing nothing when there is none.
 */
#include "game/menus/MenuSteps.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/flow/CitySoundBar.h"

namespace cw::menus {

void ResumeTimeAndSound() {
  Time::SetTimeScale(1.0f);
  AudioListener::SetPause(false);
}

// Both settings are global and last until ResumeTimeAndSound undoes them; movement on unscaled
// time, such as KitFade's, goes on meanwhile.
void FreezeTimeAndSound() {
  Time::SetTimeScale(0.0f);
  AudioListener::SetPause(true);
}

// Each pointer is tested on its own, so a cover still shows when there is no panel to hide.
void ShowCover(const Ptr<GameObject>& cover, const Ptr<GameObject>& panel) {
  if (cover) cover->SetActive(true);
  if (panel) panel->SetActive(false);
}

void ShowSmallBanner() {
  if (Ads_Code_Manager::instance) Ads_Code_Manager::instance->ShowSmallBanner();
}

void HideSmallBanner() {
  if (Ads_Code_Manager::instance) Ads_Code_Manager::instance->HideSmallBanner();
}

void ShowInterstitial() {
  if (Ads_Code_Manager::instance) Ads_Code_Manager::instance->ShowInterstitial();
}

void ShowLargeBanner() {
  if (Ads_Code_Manager::instance) Ads_Code_Manager::instance->ShowLargeBanner();
}

void HideLargeBanner() {
  if (Ads_Code_Manager::instance) Ads_Code_Manager::instance->HideLargeBanner();
}

void MuteMenuMusic() {
  if (CitySoundBar::instance) CitySoundBar::instance->MuteMenuMusic();
}

void RestoreMenuMusic() {
  if (CitySoundBar::instance) CitySoundBar::instance->RestoreMenuMusic();
}

}  // namespace cw::menus
