/*
 * Prepares the level list for the stored mode and carries the player on to gameplay or back to the
 * mode menu. Start picks the mode's two preference keys and its scene, and the later handlers
 * depend on those fields. Both ways out show the loading cover and wait through two delayed calls.
 */
#include "game/menus/CityLevelBar.h"

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/TimeAndSound.h"
#include "game/menus/MenuSteps.h"

namespace cw {

CW_REGISTER_COMPONENT(CityLevelBar);

void CityLevelBar::Start() {
  flow::ResumeTimeAndSound();
  menus::ShowSmallBanner();
  menus::RestoreMenuMusic();
  // Must come before the unlock counter is read, because the route supplies the key it is read
  // from.
  if (const auto route = flow::RouteOfMode(PlayerPrefs::GetInt(keys::City_Mode_Index))) {
    City_Mission_Name_Cover = route->levelKey;
    City_Mission_Unlock_Cover = route->unlockKey;
    City_Mission_Next_Scene = route->scene;
  }
  // With counter n, entries 0 to n are open; the overlay is the only lock.
  const int open = PlayerPrefs::GetInt(City_Mission_Unlock_Cover);
  // With counter 2 and five overlays, entries 0, 1 and 2 lose theirs while 3 and 4 stay covered.
  // Overlays are only hidden here, so the scene has to start with them active. The cast keeps the
  // comparison signed: a counter of -1 opens nothing.
  for (size_t i = 0; i < City_Locks_Cover.size(); ++i) {
    if (static_cast<int>(i) <= open && City_Locks_Cover[i]) {
      City_Locks_Cover[i]->SetActive(false);
    }
  }
}

void CityLevelBar::City_Level_Inside(int Index) {
  PlayerPrefs::SetInt(City_Mission_Name_Cover, Index);
  menus::ShowCover(City_Load_Cover, City_Mission_Cover);
  Invoke(&CityLevelBar::City_Level_One, 2.0f);
}

void CityLevelBar::City_Level_One() { Invoke(&CityLevelBar::City_Level_Two, 1.0f); }

void CityLevelBar::City_Level_Two() { SceneManager::LoadScene(City_Mission_Next_Scene); }

void CityLevelBar::City_Back_Inside() {
  menus::ShowCover(City_Load_Cover, City_Mission_Cover);
  Invoke(&CityLevelBar::City_Back_One, 2.0f);
}

void CityLevelBar::City_Back_One() {
  menus::ShowInterstitial();
  Invoke(&CityLevelBar::City_Back_Two, 1.0f);
}

void CityLevelBar::City_Back_Two() { SceneManager::LoadScene(flow::kModeScene); }

void CityLevelBar::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, City_Mission_Cover);
  CW_FIELD(v, City_Load_Cover);
  CW_FIELD(v, City_Mission_Name_Cover);
  CW_FIELD(v, City_Mission_Unlock_Cover);
  CW_FIELD(v, City_Mission_Next_Scene);
  CW_FIELD(v, City_Locks_Cover);
}

}  // namespace cw
