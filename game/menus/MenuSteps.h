#pragma once
// What every menu does as it opens, and the cover swap of a menu that is leaving.

#include "engine/core/GameObject.h"

namespace cw::menus {

// Time scale 1 and sound un-paused: a menu never stays frozen by the scene before it.
void ResumeTimeAndSound();

// Shows the loading cover and hides the panel behind it.
void ShowCover(const Ptr<GameObject>& cover, const Ptr<GameObject>& panel);

// The ad manager's operations when there is one (a scene opened on its own has none).
void ShowSmallBanner();
void HideSmallBanner();
void ShowInterstitial();
void RestoreMenuMusic();

}  // namespace cw::menus
