/*
 * Runs the time challenge as a cycle that other components drive. ArrivePoint calls
 * OnStationReached, which holds the coach; OpenDoors sets the passengers walking; their trigger
 * volumes answer with ShowCloseDoorsPrompt or, at the last drop, FadeOutAndPass; CloseDoors frees
 * the coach and moves the route on. Three flags decide what a late call may still do: atStation_
 * tells resuming which canvas to restore, passing_ marks the closing fade, and ended_ marks a
 * finished run. Pass and fail both finish in EndRun.
 */
#include "game/challenges/GamePlanWork.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/StringUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Animator.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/challenges/ArrivePoint.h"
#include "game/challenges/LeadFailure.h"
#include "game/challenges/ModeSteps.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/menus/MenuSteps.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(GamePlanWork);

namespace {

void Show(const Ptr<GameObject>& object, bool shown = true) {
  if (object) object->SetActive(shown);
}
void Hide(const Ptr<GameObject>& object) { Show(object, false); }

void Play(const Ptr<AudioSource>& sound) {
  if (sound) sound->Play();
}

// Gives null for a coach index outside the array, in which case no door moves but the passengers
// still set off and the prompts still follow.
Animator* DoorsOf(const std::vector<Ptr<Animator>>& doors) {
  const int coach = challenges::CoachIndex();
  if (coach < 0 || static_cast<size_t>(coach) >= doors.size()) return nullptr;
  return doors[static_cast<size_t>(coach)].get();
}

}  // namespace

// The scene as it opens, before any station starts: the chosen route, the coach at its start,
// its map, camera and HUD.
void GamePlanWork::Awake() {
  instance = this;
  challenge_ = challenges::ChosenEntry(keys::CityChallengeID, LevelsWork.size(), StartWork.size());
  if (GameObject* route = challenges::At(LevelsWork, challenge_)) {
    route->SetActive(true);
    // The true argument takes in inactive children, which matters because a later station can stay
    // hidden until AdvanceToDestination shows it.
    stations_ = static_cast<int>(route->GetComponentsInChildren<ArrivePoint>(true).size());
  }
  challenges::PlaceAt(Coach(), challenges::At(StartWork, challenge_));
  ShowMap(true);
  if (GameObject* camera = challenges::At(CamerasWork, challenges::CoachIndex())) camera->SetActive(true);
  Show(TheVehicleCanvas);
  ShowCounter();
}

void GamePlanWork::Start() {
  // A replay arrives here with time still frozen by the pause or result panel, as Leave does not
  // resume it.
  menus::ResumeTimeAndSound();
  menus::HideSmallBanner();
  menus::MuteMenuMusic();
}

void GamePlanWork::OnEnable() {
  // The event is static and does not belong to this object, so OnDisable must remove the same
  // listener or the event would keep a call to a manager that is gone.
  Ads_Code_Manager::onTimeChallengeContinueAfterReward.AddListener(this, &GamePlanWork::OnContinueRewarded);
}

void GamePlanWork::OnDisable() {
  Ads_Code_Manager::onTimeChallengeContinueAfterReward.RemoveListener(this, &GamePlanWork::OnContinueRewarded);
}

void GamePlanWork::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void GamePlanWork::OnContinueRewarded() {
  // Only passes the reward on; LeadFailure decides by its ToCall flag whether it still counts.
  if (LeadFailure::instance) LeadFailure::instance->ContinueAfterReward();
}

GameObject* GamePlanWork::Coach() const { return challenges::At(VehiclesWork, challenges::CoachIndex()); }

DVS_CarControllerV4* GamePlanWork::CoachController() const {
  GameObject* coach = Coach();
  // Null for a missing coach as well as for one without a controller, so the indicator buttons
  // need a single check.
  return coach ? coach->GetComponent<DVS_CarControllerV4>() : nullptr;
}

void GamePlanWork::ShowMap(bool shown) {
  if (GameObject* map = challenges::At(VehicleMaps, challenges::CoachIndex())) map->SetActive(shown);
}

void GamePlanWork::ShowCounter() {
  if (!StationCounter || stations_ == 0) return;
  // stationsDone_ counts departures, so the station ahead is one more: with 5 stations and 1 done
  // this reads "STATION 2 / 5". After the fifth departure the sum is 6 and the min keeps it at 5.
  StationCounter->text = Str("STATION ", std::min(stationsDone_ + 1, stations_), " / ", stations_);
}

// ---------------------------------------------------------------- the HUD's buttons

void GamePlanWork::Play_LeftInd() {
  if (auto* coach = CoachController()) coach->ToggleLeftIndicator();
}

void GamePlanWork::Play_RightInd() {
  if (auto* coach = CoachController()) coach->ToggleRightIndicator();
}

void GamePlanWork::Play_HazardLight() {
  if (auto* coach = CoachController()) coach->ToggleHazardIndicators();
}

void GamePlanWork::HornBump() { Play(Horneffect); }

// ---------------------------------------------------------------- stations and doors

void GamePlanWork::OnStationReached() {
  if (auto* coach = CoachController()) {
    coach->brakeInput = 1.0f;
    coach->throttleInput = 0.0f;
    coach->handbrakeInput = 1.0f;
  }
  atStation_ = true;
  Hide(TheVehicleCanvas);
  Show(TheCanvas);
  Show(DoorOpenPart);
  if (GameObject* coach = Coach()) {
    // Forces do not move a kinematic body, so the coach stays where ArrivePoint snapped it until
    // CloseDoors makes it dynamic again.
    if (auto* body = coach->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
  }
}

void GamePlanWork::OpenDoors() {
  Play(DoorEffect);
  Hide(DoorOpenPart);
  if (Animator* doors = DoorsOf(TheDoor)) doors->SetBool("CoachOne", true);
  if (ArrivePoint::instance) ArrivePoint::instance->StartPassengersWalking();
}

void GamePlanWork::ShowCloseDoorsPrompt() {
  // The last drop fades out to the pass: the coach stays in the bay.
  if (!passing_) Show(DoorClosePart);
}

void GamePlanWork::CloseDoors() {
  Play(DoorEffect);
  Hide(DoorClosePart);
  if (Animator* doors = DoorsOf(TheDoor)) doors->SetBool("CoachOne", false);
  if (auto* coach = CoachController()) coach->StartEngine();
  Show(TheVehicleCanvas);
  Hide(TheCanvas);
  if (GameObject* coach = Coach()) {
    // Undoes the hold set in OnStationReached; without this the coach could not be driven out of
    // the bay.
    if (auto* body = coach->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
  }
  atStation_ = false;
  // Counted when the doors close and not on arrival, so the counter keeps naming the current
  // station while the coach stands in it.
  ++stationsDone_;
  ShowCounter();
  // The instance is still the station being left here; it hides its own object and shows the next
  // one.
  if (ArrivePoint::instance) ArrivePoint::instance->AdvanceToDestination();
}

void GamePlanWork::HideCoachCamera() {
  if (GameObject* camera = challenges::At(CamerasWork, challenges::CoachIndex())) camera->SetActive(false);
}

void GamePlanWork::ShowCoachCamera() {
  if (GameObject* camera = challenges::At(CamerasWork, challenges::CoachIndex())) camera->SetActive(true);
}

// ---------------------------------------------------------------- pause

void GamePlanWork::MissionPaused() {
  ShowMap(false);
  Hide(TheVehicleCanvas);
  Show(TheCanvas);
  Show(PauseWork);
  menus::ShowLargeBanner();
  menus::FreezeTimeAndSound();
}

// Resuming in a bay gives back the door prompts' canvas, not the driving screen: the doors
// must still be worked before the coach can leave.
void GamePlanWork::MissionResumed() {
  menus::HideLargeBanner();
  ShowMap(true);
  // Exactly one of the two canvases comes back: the HUD when driving, the prompts when held in a
  // bay.
  Show(TheVehicleCanvas, !atStation_);
  Show(TheCanvas, atStation_);
  Hide(PauseWork);
  menus::ResumeTimeAndSound();
}

void GamePlanWork::Leave(std::string_view scene) {
  menus::HideLargeBanner();
  Show(LoadWork);
  SceneManager::LoadScene(scene);
}

void GamePlanWork::MissionRePlayed() { Leave(flow::kTimeChallengeScene); }
void GamePlanWork::MissionNext() { Leave(flow::kLevelsScene); }
void GamePlanWork::MissionHome() { Leave(flow::kHomeScene); }

// ---------------------------------------------------------------- the end of a run

void GamePlanWork::FadeOutAndPass() {
  // The first flag keeps a fade from starting over a result panel, the second keeps a repeated
  // call from scheduling MissionPassed twice.
  if (ended_ || passing_) return;
  passing_ = true;
  Hide(DoorClosePart);
  Show(FadeOutScr);
  // ended_ stays false for these 3.5 seconds so that MissionPassed can still go through; until
  // then passing_ is what makes OnLeadTimeExpired return.
  Invoke(&GamePlanWork::MissionPassed, 3.5f);
}

void GamePlanWork::EndRun(const Ptr<GameObject>& panel) {
  // Set first, so a further pass or fail returns before it can show a second panel or another
  // interstitial.
  ended_ = true;
  menus::ShowInterstitial();
  ShowMap(false);
  Hide(TheVehicleCanvas);
  Show(TheCanvas);
  Show(panel);
  menus::ShowLargeBanner();
  menus::FreezeTimeAndSound();
}

// A run ends once: a time-out during the closing fade changes nothing after the pass.
void GamePlanWork::MissionPassed() {
  if (ended_) return;
  Hide(FadeOutScr);
  EndRun(FinishWork);
  // Uses the index settled in Awake and not the stored one, so the pass goes to the route that was
  // played.
  flow::RecordPass(flow::GameMode::TimeChallenge, challenge_);
}

void GamePlanWork::MissionFailed() {
  if (ended_) return;
  EndRun(FailWork);
}

void GamePlanWork::OnLeadTimeExpired() {
  // The last drop was made: the fade to the pass goes on.
  if (passing_) return;
  Hide(TheVehicleCanvas);
  Show(TheCanvas);
  MissionFailed();
}

// The run's private state is not visited: challenge_ and stations_ are worked out in Awake, and
// the rest start from their initialisers.
void GamePlanWork::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, FadeOutScr);
  CW_FIELD(v, FinishWork);
  CW_FIELD(v, FailWork);
  CW_FIELD(v, PauseWork);
  CW_FIELD(v, LoadWork);
  CW_FIELD(v, LevelsWork);
  CW_FIELD(v, StartWork);
  CW_FIELD(v, CamerasWork);
  CW_FIELD(v, VehiclesWork);
  CW_FIELD(v, VehicleMaps);
  CW_FIELD(v, TheDoor);
  CW_FIELD(v, DoorEffect);
  CW_FIELD(v, Horneffect);
  CW_FIELD(v, TheCanvas);
  CW_FIELD(v, TheVehicleCanvas);
  CW_FIELD(v, DoorOpenPart);
  CW_FIELD(v, DoorClosePart);
  CW_FIELD(v, StationCounter);
}

void GamePlanWork::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
