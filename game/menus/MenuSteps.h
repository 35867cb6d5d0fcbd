#pragma once
// What every menu does as it opens, the cover swap of a menu that is leaving, and the steps
// that the game modes' panels share with the menus.

#include "engine/core/GameObject.h"

namespace cw::menus {

// Time scale 1 and sound un-paused: a menu never stays frozen by the scene before it.
void ResumeTimeAndSound();
// Time scale 0 and sound paused: a pause or result panel holds the scene behind it.
void FreezeTimeAndSound();

// Shows the loading cover and hides the panel behind it.
void ShowCover(const Ptr<GameObject>& cover, const Ptr<GameObject>& panel);

// The ad manager's operations when there is one (a scene opened on its own has none).
void ShowSmallBanner();
void HideSmallBanner();
void ShowInterstitial();
void ShowLargeBanner();
void HideLargeBanner();
void MuteMenuMusic();
void RestoreMenuMusic();

}  // namespace cw::menus
