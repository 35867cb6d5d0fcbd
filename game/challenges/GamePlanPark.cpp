/*
 * Sets up a parking run from two stored choices, the course and the coach, then waits for one
 * result. MissionPassed and MissionFailed both go through EndRun, and the first of them sets
 * ended_, which turns the other away. The panel buttons then load a scene through Leave, while
 * pausing and resuming leave ended_ alone.
 */
#include "game/challenges/GamePlanPark.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StringUtil.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/challenges/ModeSteps.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/menus/MenuSteps.h"

namespace cw {

CW_REGISTER_COMPONENT(GamePlanPark);

void GamePlanPark::Awake() { instance = this; }

void GamePlanPark::Start() {
  instance = this;
  // Leave does not unfreeze a scene left from a panel, so a replayed one has to resume time and
  // sound itself.
  menus::ResumeTimeAndSound();
  menus::HideSmallBanner();
  menus::MuteMenuMusic();
  course_ = challenges::ChosenEntry(keys::ParkChallengeID, LevelsWork.size(), StartWork.size());
  if (GameObject* course = challenges::At(LevelsWork, course_)) course->SetActive(true);
  challenges::PlaceAt(Coach(), challenges::At(StartWork, course_));
  // A coach index out of range is not replaced by 0 as the course is: At returns null and no
  // camera is switched on.
  if (GameObject* camera = challenges::At(CamerasWork, challenges::CoachIndex())) camera->SetActive(true);
}

GameObject* GamePlanPark::Coach() const { return challenges::At(VehiclesWork, challenges::CoachIndex()); }

void GamePlanPark::MissionPaused() {
  if (PauseWork) PauseWork->SetActive(true);
  menus::ShowLargeBanner();
  menus::FreezeTimeAndSound();
}

void GamePlanPark::MissionResumed() {
  menus::HideLargeBanner();
  if (PauseWork) PauseWork->SetActive(false);
  menus::ResumeTimeAndSound();
}

void GamePlanPark::Leave(std::string_view scene) {
  // The pause or result panel may have put the banner up, and it would otherwise cover the loading
  // panel.
  menus::HideLargeBanner();
  if (LoadWork) LoadWork->SetActive(true);
  SceneManager::LoadScene(scene);
}

void GamePlanPark::MissionRePlayed() { Leave(flow::kParkingScene); }
void GamePlanPark::MissionNext() { Leave(flow::kLevelsScene); }
void GamePlanPark::MissionHome() { Leave(flow::kHomeScene); }

void GamePlanPark::EndRun(const Ptr<GameObject>& panel) {
  ended_ = true;
  if (GameObject* coach = Coach()) coach->SetActive(false);
  if (!AdShown) {
    menus::ShowInterstitial();
    menus::ShowLargeBanner();
    AdShown = true;
  }
  if (panel) panel->SetActive(true);
  menus::FreezeTimeAndSound();
}

// A run ends once: the target and an obstacle reached in the same step show one panel, the
// first one's.
void GamePlanPark::MissionPassed() {
  if (ended_) return;
  EndRun(FinishWork);
  // Records the course that was really played: when the stored choice had no entry here, that is
  // course 0.
  flow::RecordPass(flow::GameMode::Parking, course_);
}

void GamePlanPark::MissionFailed() {
  if (ended_) return;
  EndRun(FailWork);
}

void GamePlanPark::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, FinishWork);
  CW_FIELD(v, FailWork);
  CW_FIELD(v, PauseWork);
  CW_FIELD(v, LoadWork);
  CW_FIELD(v, LevelsWork);
  CW_FIELD(v, StartWork);
  CW_FIELD(v, CamerasWork);
  CW_FIELD(v, VehiclesWork);
  CW_FIELD(v, AdShown);
}

void GamePlanPark::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
