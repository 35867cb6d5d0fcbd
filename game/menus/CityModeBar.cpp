/*
 * Stores the chosen mode and leads on to the scene that mode starts with, or back to the home
 * menu. Each way out shows the loading cover at once and loads about 3 seconds later, after delays
 * of 2 and 1 seconds.
 */
#include "game/menus/CityModeBar.h"

#include "engine/core/Fields.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/TimeAndSound.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/StoreAddresses.h"

namespace cw {

CW_REGISTER_COMPONENT(CityModeBar);

void CityModeBar::Start() { flow::ResumeTimeAndSound(); }

void CityModeBar::City_Mode_Point(int PointIndex) {
  PlayerPrefs::SetInt(keys::City_Mode_Index, PointIndex);
  menus::ShowCover(City_Load_Cover, City_Mode_Cover);
  Invoke(&CityModeBar::City_Mode_Two, 2.0f);
}

void CityModeBar::City_Mode_Two() { Invoke(&CityModeBar::City_Mode_Three, 1.0f); }

// The delayed call carries no argument, so the choice is read back from the preference
// City_Mode_Point wrote. Only the story value leads to the levels scene; every other value goes to
// the garage.
void CityModeBar::City_Mode_Three() {
  const bool story = PlayerPrefs::GetInt(keys::City_Mode_Index) == static_cast<int>(flow::GameMode::Story);
  SceneManager::LoadScene(story ? flow::kLevelsScene : flow::kGarageScene);
}

void CityModeBar::City_Back_Point() {
  menus::ShowCover(City_Load_Cover, City_Mode_Cover);
  Invoke(&CityModeBar::City_Back_Two, 2.0f);
}

void CityModeBar::City_Back_Two() { Invoke(&CityModeBar::City_Back_Three, 1.0f); }

void CityModeBar::City_Back_Three() { SceneManager::LoadScene(flow::kHomeScene); }

void CityModeBar::DavurozUriz_Ad() { Application::OpenURL(menus::kPromotedGamePage); }

void CityModeBar::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, City_Mode_Cover);
  CW_FIELD(v, City_Load_Cover);
}

}  // namespace cw
