/*
 * Moves the player between the home covers and keeps the controls and graphics choices in
 * PlayerPrefs. Start resumes time and sound, offers the app-open ad while the launch flag is 0,
 * then marks the stored choices on their button groups. Choice buttons store their index and
 * refresh the marks; the other buttons swap covers, open a page, share or quit. Play passes
 * through two delayed calls before the mode scene loads.
 */
#include "game/menus/CityHomeBar.h"

#include "engine/core/Fields.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/TimeAndSound.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/ShareBridge.h"
#include "game/menus/StoreAddresses.h"

namespace cw {

CW_REGISTER_COMPONENT(CityHomeBar);

namespace {

// Marks the choice of a group of three: the chosen button is the one that cannot be pressed.
// A value that names none of the three leaves the group as it is.
void MarkChoice(int value, const int (&values)[3], const Ptr<Button> (&buttons)[3]) {
  // Holds a position in the group, not the value itself: 3 looked up in {0, 3, 5} gives 1, so the
  // second button is disabled and the other two are enabled.
  int chosen = -1;
  for (int i = 0; i < 3; ++i) {
    if (values[i] == value) chosen = i;
  }
  if (chosen < 0) return;
  for (int i = 0; i < 3; ++i) {
    if (buttons[i]) buttons[i]->interactable = i != chosen;
  }
}

}  // namespace

void CityHomeBar::Start() {
  flow::ResumeTimeAndSound();
  if (PlayerPrefs::GetInt(keys::TheLoadedApp) == 0) {
    if (Ads_Code_Manager::instance) Ads_Code_Manager::instance->ShowAppOpenAd();
    // Offered once per launch, shown or not.
    PlayerPrefs::SetInt(keys::TheLoadedApp, 1);
  }
  menus::ShowSmallBanner();
  menus::RestoreMenuMusic();
  // The stored quality is only shown here; the engine keeps its default until a button is pressed.
  MarkControls(PlayerPrefs::GetInt(keys::CurrentControls));
  MarkGraphics(PlayerPrefs::GetInt(keys::CurrentGraphics));
}

void CityHomeBar::City_Play_Cover() {
  menus::ShowCover(City_Cover_Loading, City_Cover_Menu);
  // The loading cover stays up for about 3 seconds in all, 2 here and 1 more in Play_Cover_Two,
  // before the scene is asked for.
  Invoke(&CityHomeBar::Play_Cover_Two, 2.0f);
}

void CityHomeBar::Play_Cover_Two() { Invoke(&CityHomeBar::Play_Cover_Three, 1.0f); }

void CityHomeBar::Play_Cover_Three() { SceneManager::LoadScene(flow::kModeScene); }

void CityHomeBar::City_Settings_Cover() { menus::ShowCover(City_Cover_Setting, City_Cover_Menu); }

void CityHomeBar::City_Exit_Cover() {
  menus::ShowInterstitial();
  menus::ShowCover(City_Cover_Exit, City_Cover_Menu);
}

// Hides both side covers without asking which one is open, so the same handler can serve exit and
// settings.
void CityHomeBar::City_Back_Cover() {
  if (City_Cover_Exit) City_Cover_Exit->SetActive(false);
  if (City_Cover_Setting) City_Cover_Setting->SetActive(false);
  if (City_Cover_Menu) City_Cover_Menu->SetActive(true);
}

void CityHomeBar::City_Yeah_Cover() { Application::Quit(); }

void CityHomeBar::City_Share_Cover() { ShareBridge::ShareText(menus::kShareTitle, menus::kStorePage); }

void CityHomeBar::City_Rate_Cover() { Application::OpenURL(menus::kStorePage); }

void CityHomeBar::City_MoreGames_Cover() { Application::OpenURL(menus::kDeveloperPage); }

void CityHomeBar::City_PrivacyPolicy_Cover() { Application::OpenURL(menus::kPrivacyPolicyPage); }

void CityHomeBar::Cover_Controls(int ControlsIndex) {
  PlayerPrefs::SetInt(keys::CurrentControls, ControlsIndex);
  MarkControls(ControlsIndex);
}

// The index is at once the engine's quality level, the stored value and the key for the mark. A
// button's argument must therefore equal its constant: medium passes 3, not its position 1, or
// MarkGraphics would find no match.
void CityHomeBar::Cover_Graphics(int GraphicsIndex) {
  QualitySettings::SetQualityLevel(GraphicsIndex, true);
  PlayerPrefs::SetInt(keys::CurrentGraphics, GraphicsIndex);
  MarkGraphics(GraphicsIndex);
}

void CityHomeBar::MarkControls(int index) {
  MarkChoice(index, {kSteering, kArrows, kTilt}, {City_Cover_Steering, City_Cover_Arrow, City_Cover_Tilt});
}

void CityHomeBar::MarkGraphics(int index) {
  MarkChoice(index, {kLow, kMedium, kHigh}, {City_Cover_Low, City_Cover_Medium, City_Cover_High});
}

void CityHomeBar::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, City_Cover_Menu);
  CW_FIELD(v, City_Cover_Setting);
  CW_FIELD(v, City_Cover_Exit);
  CW_FIELD(v, City_Cover_Loading);
  CW_FIELD(v, City_Cover_Low);
  CW_FIELD(v, City_Cover_Medium);
  CW_FIELD(v, City_Cover_High);
  CW_FIELD(v, City_Cover_Steering);
  CW_FIELD(v, City_Cover_Arrow);
  CW_FIELD(v, City_Cover_Tilt);
}

}  // namespace cw
