/*
 * Runs a story level from set-up to its closing panel. Awake stores the level and arranges the
 * scene; triggers and buttons then call in, mostly switching objects on and off and holding or
 * releasing the vehicle. The chosen coach and map are kept in PlayerPrefs and read back at each
 * lookup, so they must be written before Coach, CoachCamera or ShowMap is used. Both endings pass
 * through state.ended, which lets only the first one count, and Freeze then stops time and sound.
 */
#include "game/story/City_Season_Dealers.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Animator.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/ads/Ads_Code_Manager.h"
#include "game/flow/CitySoundBar.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/story/EnterCoach.h"
#include "game/story/SpecialEnter.h"
#include "game/story/StoryRules.h"
#include "game/story/StoryServices.h"
#include "game/story/StorySteps.h"
#include "game/story/VanPickUp.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(City_Season_Dealers);

namespace {

using story::Hide;
using story::Show;

// Returns null for an index outside the list, such as a stored coach or map number with no entry.
// Callers hand the result straight to Show or Hide, or test it first.
template <class T>
T* At(const std::vector<Ptr<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

Ads_Code_Manager* Ads() { return Ads_Code_Manager::instance.get(); }

void Play(const Ptr<AudioSource>& source) {
  if (source) source->Play();
}

// Sets full brake and handbrake with no throttle, then makes the body kinematic so that forces no
// longer move it. In this class only CloseVanDoor makes a body dynamic again.
void HoldVehicle(GameObject* vehicle) {
  if (!vehicle) return;
  if (auto* controller = vehicle->GetComponent<DVS_CarControllerV4>()) {
    controller->brakeInput = 1.0f;
    controller->throttleInput = 0.0f;
    controller->handbrakeInput = 1.0f;
  }
  if (auto* body = vehicle->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
}

void StartEngineOf(GameObject* vehicle) {
  if (!vehicle) return;
  if (auto* controller = vehicle->GetComponent<DVS_CarControllerV4>()) controller->StartEngine();
}

}  // namespace

// ---------------------------------------------------------------- set-up

void City_Season_Dealers::Awake() {
  instance = this;
  // Read once for the whole run: later changes to the stored number do not alter the level being
  // played.
  state.level = PlayerPrefs::GetInt(keys::CityLvlNo);
  SetUpLevel();
}

void City_Season_Dealers::SetUpLevel() {
  const int level = state.level;
  // A number that is not a story level leaves the scene as it was built, with no mission or
  // vehicle placed.
  if (!story::IsStoryLevel(level)) return;
  // This must run before placeCoach, because Coach() finds the vehicle through the stored
  // CityCarID. In the other order the previous level's coach would be placed.
  auto coachOf = [](int index) { PlayerPrefs::SetInt(keys::CityCarID, index); };
  auto mapOf = [](int index) { PlayerPrefs::SetInt(keys::MapID, index); };
  auto missionOn = [&] { Show(At(City_Missions_Part, level)); };
  auto trafficOn = [&] { Show(TrafficSize); };
  auto placeCoach = [&] { PlaceVehicle(Coach()); };
  auto walkerAt = [&] { ShowWalkingPlayer(); };

  switch (level) {
    case 0:
      missionOn();
      PlaceVehicle(CityCar.get());
      Show(InstantCanvas);
      Show(FaderScreen);
      Show(TheInstructions_VeryFirst);
      trafficOn();
      break;
    case 1:
    case 3:
    case 7:
      // Level 3 takes coach 1; levels 1 and 7 take coach 0.
      coachOf(level == 3 ? 1 : 0);
      missionOn();
      placeCoach();
      walkerAt();
      PlayLane();
      trafficOn();
      break;
    // No walking player here: the fader stays up until AfterCutScene or AfterCameraShow hides it
    // and puts the player on foot.
    case 2:
      coachOf(0);
      missionOn();
      placeCoach();
      Show(InstantCanvas);
      Show(FaderScreen);
      trafficOn();
      break;
    case 4:
      coachOf(1);
      // Stored as well as shown, so that pausing and the return to the station find the same
      // overlay.
      mapOf(1);
      missionOn();
      placeCoach();
      trafficOn();
      Show(At(TotalMaps, 1));
      break;
    case 5:
      coachOf(1);
      mapOf(1);
      missionOn();
      placeCoach();
      walkerAt();
      trafficOn();
      Play(ReturnToStation);
      Show(At(TotalMaps, 1));
      break;
    case 6:
      coachOf(0);
      mapOf(0);
      missionOn();
      placeCoach();
      trafficOn();
      Show(At(TotalMaps, 0));
      break;
    case 8:
    case 9: {
      // The coach number also picks the camera: level 8 uses 0 and level 9 uses 1. The engine
      // starts at once since nobody boards, but the driving HUD waits for OnRaceCountdownDone.
      const int coach = level == 8 ? 0 : 1;
      coachOf(coach);
      missionOn();
      placeCoach();
      Show(At(City_Camera_Part, coach));
      StartEngineOf(Coach());
      Show(InstantCanvas);
      Show(RaceText);
      break;
    }
    default: break;
  }
}

// Hidden, moved to the level's start, its motion cleared and pushed to physics, shown again.
void City_Season_Dealers::PlaceVehicle(GameObject* vehicle) {
  GameObject* start = At(City_MissionStarter_Part, state.level);
  // Without a vehicle or a start point for this level, the vehicle keeps its place and its active
  // state.
  if (!vehicle || !start) return;
  vehicle->SetActive(false);
  story::SnapTo(vehicle, start);
  vehicle->SetActive(true);
}

void City_Season_Dealers::Start() {
  story::ResumeTimeAndSound();
  if (Ads()) Ads()->HideSmallBanner();
  if (CitySoundBar::instance) CitySoundBar::instance->MuteMenuMusic();
}

void City_Season_Dealers::OnEnable() {
  // These events are static and not tied to this object, so OnDisable must remove the same two
  // listeners.
  Ads_Code_Manager::onStoryStartFueling.AddListener(this, &City_Season_Dealers::StartFueling);
  Ads_Code_Manager::onStoryShowConnectNotice.AddListener(this, &City_Season_Dealers::ShowConnectNotice);
}

void City_Season_Dealers::OnDisable() {
  Ads_Code_Manager::onStoryStartFueling.RemoveListener(this, &City_Season_Dealers::StartFueling);
  Ads_Code_Manager::onStoryShowConnectNotice.RemoveListener(this, &City_Season_Dealers::ShowConnectNotice);
}

void City_Season_Dealers::OnDestroy() {
  // A manager that has already been replaced must not clear its successor's registration.
  if (instance.get() == this) instance = nullptr;
}

// ---------------------------------------------------------------- lookups

GameObject* City_Season_Dealers::Coach() const { return At(City_Vehicle_Part, PlayerPrefs::GetInt(keys::CityCarID)); }

DVS_CarControllerV4* City_Season_Dealers::CoachController() const {
  GameObject* coach = Coach();
  return coach ? coach->GetComponent<DVS_CarControllerV4>() : nullptr;
}

GameObject* City_Season_Dealers::CoachCamera() const {
  return At(City_Camera_Part, PlayerPrefs::GetInt(keys::CityCarID));
}

// Level 0 drives CityCar, which is not looked up through CityCarID. When this returns null, the
// indicator buttons do nothing.
DVS_CarControllerV4* City_Season_Dealers::IndicatorTarget() const {
  if (state.level == 0) return CityCar ? CityCar->GetComponent<DVS_CarControllerV4>() : nullptr;
  return CoachController();
}

// ---------------------------------------------------------------- level 0: the car

void City_Season_Dealers::VehOn() {
  Hide(InstantCanvas);
  Hide(OnEngineScreen);
  Show(BusCanvas);
  StartEngineOf(CityCar.get());
}

void City_Season_Dealers::ParkCarHere() {
  Hide(OffEngineScreen);
  if (CityCar) {
    if (auto* controller = CityCar->GetComponent<DVS_CarControllerV4>()) {
      controller->brakeInput = 1.0f;
      controller->throttleInput = 0.0f;
      controller->handbrakeInput = 1.0f;
    }
  }
  // The run is still open during this 1.5 s, so a fail in between would stand and this call would
  // then do nothing.
  Invoke(&City_Season_Dealers::Season_One_Finish, 1.5f);
}

// Moves level 0 from walking to the car: the player is hidden before the car's camera comes on.
// The start prompt then leads to VehOn.
void City_Season_Dealers::OnStarterCarReached() {
  Hide(CityPlayerBox);
  Hide(TheInstructions_VeryFirst);
  Show(CityCam);
  Show(InstantCanvas);
  Show(OnEngineScreen);
}

void City_Season_Dealers::OnStarterCarParked() {
  if (CityCar) {
    // The car is fixed in place while the parking prompt waits; ParkCarHere later sets the brakes
    // and books the finish.
    if (auto* body = CityCar->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
  }
  Hide(BusCanvas);
  Show(InstantCanvas);
  Show(OffEngineScreen);
}

// ---------------------------------------------------------------- boarding and driving

void City_Season_Dealers::On_PassengerCoach() {
  Hide(InstantCanvas);
  Hide(PassengerCoachEngineOn);
  Show(BusCanvas);
  StartEngineOf(Coach());
  // Level 4 gets its next destination from SpecialEnter and brings up map 1 again; the other
  // levels ask EnterCoach. If the one concerned is absent, the coach still starts but no
  // destination is shown.
  if (state.level == 4) {
    PlayerPrefs::SetInt(keys::MapID, 1);
    Show(At(TotalMaps, 1));
    if (SpecialEnter::instance) SpecialEnter::instance->ShowNextDestination();
  } else if (EnterCoach::instance) {
    EnterCoach::instance->ShowNextDestination();
  }
}

void City_Season_Dealers::OnCoachReached() {
  Hide(CityPlayerBox);
  if (GameObject* camera = CoachCamera()) camera->SetActive(true);
  Show(InstantCanvas);
  Show(PassengerCoachEngineOn);
}

// Differs from OnCoachReached in leaving the coach's camera as it is.
void City_Season_Dealers::OnSpecialCoachReached() {
  Hide(CityPlayerBox);
  Show(InstantCanvas);
  Show(PassengerCoachEngineOn);
}

// Puts the body at the level's on-foot point, or leaves it where it stands if there is none. Pause
// and resume toggle CityPlayerBox directly instead, so the player keeps the position reached.
void City_Season_Dealers::ShowWalkingPlayer() {
  Show(CityPlayerBox);
  GameObject* point = At(CityPlayerPos, state.level);
  if (CityPlayerSkeleton && point) {
    story::SnapTo(CityPlayerSkeleton.get(), point);
  }
}

void City_Season_Dealers::PlayLane() {
  if (AudioSource* lane = At(Lane, state.level)) lane->Play();
}

void City_Season_Dealers::HoldCoach() {
  HoldVehicle(Coach());
  Hide(BusCanvas);
  Show(InstantCanvas);
}

// ---------------------------------------------------------------- stops and doors

void City_Season_Dealers::SetDoors(bool open) {
  // The level's rules choose which animator moves. With None no door moves, but the sound, the
  // prompts and the passengers' walk go on as usual.
  switch (story::RulesOf(state.level).door) {
    case story::DoorRig::VanDoorController:
      if (VanDoorController) VanDoorController->SetBool("OpenVanDoor", open);
      break;
    case story::DoorRig::BusOneDoor:
      if (BusOneDoor) BusOneDoor->SetBool("CoachOne", open);
      break;
    case story::DoorRig::None: break;
  }
}

// Begins the stop: the coach is held and the open prompt shown. OpenVanDoor sends the passengers
// walking, ShowCloseDoorPrompt offers the closing, and CloseVanDoor releases the coach.
void City_Season_Dealers::OnPickupStopReached() {
  HoldCoach();
  Show(VanDoorOpen);
}

void City_Season_Dealers::OpenVanDoor() {
  Play(DoorEffect);
  SetDoors(true);
  Hide(VanDoorOpen);
  if (VanPickUp::instance) VanPickUp::instance->StartPassengersWalking();
}

void City_Season_Dealers::ShowCloseDoorPrompt() { Show(VanDoorClose); }

void City_Season_Dealers::CloseVanDoor() {
  Play(DoorEffect);
  SetDoors(false);
  StartEngineOf(Coach());
  Show(BusCanvas);
  Hide(InstantCanvas);
  Hide(VanDoorClose);
  if (GameObject* coach = Coach()) {
    // Undoes the kinematic hold from HoldVehicle; without this the coach would stay fixed although
    // its engine runs.
    if (auto* body = coach->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
  }
}

void City_Season_Dealers::Play_LeftInd() {
  if (auto* target = IndicatorTarget()) target->ToggleLeftIndicator();
}

void City_Season_Dealers::Play_RightInd() {
  if (auto* target = IndicatorTarget()) target->ToggleRightIndicator();
}

void City_Season_Dealers::Play_HazardLight() {
  if (auto* target = IndicatorTarget()) target->ToggleHazardIndicators();
}

void City_Season_Dealers::HornBump() { Play(HornEffect); }

void City_Season_Dealers::OnStationReturnReached() {
  // The overlay goes first, by the stored number, so it does not stay on screen through the
  // closing fade.
  Hide(At(TotalMaps, PlayerPrefs::GetInt(keys::MapID)));
  HoldCoach();
  FadeOutAndFinish();
}

// ---------------------------------------------------------------- fueling

void City_Season_Dealers::OnFuelStationReached() {
  HoldVehicle(Coach());
  Hide(BusCanvas);
  // Map 1 becomes the current map even though it is hidden next, so a later ShowMap acts on that
  // one.
  PlayerPrefs::SetInt(keys::MapID, 1);
  Hide(At(TotalMaps, 1));
  Show(InstantCanvas);
  Show(FuelingScreen);
}

void City_Season_Dealers::StepOne() {
  Hide(StepsOneScr);
  Show(StepTwoScr);
}

void City_Season_Dealers::StepTwo(int ID) {
  PlayerPrefs::SetInt(keys::FuelID, ID);
  Hide(StepTwoScr);
  Show(StepThreeScr);
  // An ID without a known duration keeps the earlier value. If that is still 0, Update fills the
  // bar in one frame.
  if (const auto seconds = story::FuelSecondsOf(ID)) FuelingApproxTime = *seconds;
}

void City_Season_Dealers::WatchAd_Fuel() {
  // A scene opened on its own has no ad manager: the fuel need not wait for one.
  if (Ads()) {
    Ads()->ShowRewardedAd();
  } else {
    StartFueling();
  }
}

void City_Season_Dealers::StartFueling() {
  // A reward that arrives again after the bar has filled pours nothing more.
  if (state.fuelDone || ToStartFuel) return;
  ToStartFuel = true;
  Play(Fueling);
}

void City_Season_Dealers::ShowConnectNotice() { Show(InstructionConnect); }

void City_Season_Dealers::Update() {
  if (!ToStartFuel || !LoadingBar) return;
  // No filling time (no option chosen) fills the bar at once.
  const float step = FuelingApproxTime > 0.0f ? Time::deltaTime() / FuelingApproxTime : 1.0f;
  // With a filling time of 10 s, a frame of 0.02 s adds 0.002, so the bar takes about 500 such
  // frames.
  LoadingBar->SetFillAmount(LoadingBar->fillAmount() + step);
  // The comparison is exact, so completion depends on the image holding its fill at 1 when a step
  // goes beyond it.
  if (LoadingBar->fillAmount() == 1.0f) {
    // Clearing this stops the block from running again next frame, which would book a second
    // finish; fuelDone then turns away later rewards.
    ToStartFuel = false;
    state.fuelDone = true;
    FadeOutAndFinish();
    Hide(FuelingScreen);
    if (Fueling) Fueling->Stop();
  }
}

// ---------------------------------------------------------------- openings and the race

void City_Season_Dealers::AfterCutScene() {
  Hide(FaderScreen);
  Hide(TheInstructions_VeryFirst);
  ShowWalkingPlayer();
  PlayLane();
}

// CamPro::Closure calls this when its last view's time is up. It takes away the canvas and the
// fader before the player appears and the level's spoken instruction plays.
void City_Season_Dealers::AfterCameraShow() {
  Hide(InstantCanvas);
  Hide(FaderScreen);
  ShowWalkingPlayer();
  PlayLane();
}

// Only the HUD changes here, as set-up has already started the engine in the race levels.
void City_Season_Dealers::OnRaceCountdownDone() {
  Hide(InstantCanvas);
  Hide(RaceText);
  Show(BusCanvas);
  Play(Cheer);
}

// ---------------------------------------------------------------- the end of a level

void City_Season_Dealers::FadeOutAndFinish() {
  Show(FadeOutScr);
  // state.ended stays false during these 3.5 s, so a clock that runs out before the panel appears
  // still fails the level.
  Invoke(&City_Season_Dealers::CallOther, 3.5f);
}

void City_Season_Dealers::CallOther() {
  Hide(FadeOutScr);
  Season_One_Finish();
}

// Time and sound stay stopped until Season_One_Resume, or the Start of a component in the next
// scene that resumes them.
void City_Season_Dealers::Freeze() {
  if (Ads()) Ads()->ShowLargeBanner();
  story::FreezeTimeAndSound();
}

// A run ends once: a second arrival, a late timer or a clock running out during the closing
// fade changes nothing after the panel is up.
void City_Season_Dealers::Season_One_Finish() {
  if (state.ended) return;
  // Set before the ad and the panels, so that a call arriving meanwhile already finds the run
  // closed.
  state.ended = true;
  if (Ads()) Ads()->ShowInterstitial();
  Show(InstantCanvas);
  Hide(BusCanvas);
  Show(City_Finish_Cover);
  Freeze();
  // Only a pass is recorded, and at once, so it counts whichever button the player then uses to
  // leave.
  if (story::IsStoryLevel(state.level)) flow::RecordPass(flow::GameMode::Story, state.level);
}

void City_Season_Dealers::Season_One_Fail() {
  if (state.ended) return;
  state.ended = true;
  if (Ads()) Ads()->ShowInterstitial();
  Hide(BusCanvas);
  Show(InstantCanvas);
  Show(City_Fail_Cover);
  Freeze();
}

// ---------------------------------------------------------------- pause

void City_Season_Dealers::ShowMap(bool shown) {
  // Levels whose rules do not tie the map to pausing keep their overlay untouched.
  if (!story::RulesOf(state.level).mapFollowsPause) return;
  if (GameObject* map = At(TotalMaps, PlayerPrefs::GetInt(keys::MapID))) map->SetActive(shown);
}

// 1 pauses a player on foot and 0 one who is driving. The number is stored so that
// Season_One_Resume brings back the matching HUD; another value pauses too but leaves the stored
// number unchanged.
void City_Season_Dealers::Season_One_Pause(int PauseID) {
  if (PauseID == 1) {
    Hide(CityPlayerBox);
    ShowMap(false);
    PlayerPrefs::SetInt(keys::PauseNo, 1);
  } else if (PauseID == 0) {
    PlayerPrefs::SetInt(keys::PauseNo, 0);
    ShowMap(false);
    Hide(BusCanvas);
  }
  Show(InstantCanvas);
  Show(City_Pause_Cover);
  Freeze();
}

void City_Season_Dealers::Season_One_Resume() {
  if (Ads()) Ads()->HideLargeBanner();
  const int pauseNo = PlayerPrefs::GetInt(keys::PauseNo);
  // Mirrors the pause: 0 restores the driving HUD and 1 the walking player, both with the map
  // where the rules allow it. Time restarts last, once the panel is gone.
  if (pauseNo == 0) {
    ShowMap(true);
    Show(BusCanvas);
  } else if (pauseNo == 1) {
    Show(CityPlayerBox);
    ShowMap(true);
  }
  Hide(InstantCanvas);
  Hide(City_Pause_Cover);
  story::ResumeTimeAndSound();
}

// ---------------------------------------------------------------- leaving

void City_Season_Dealers::LeaveTo(std::string_view scene) {
  if (Ads()) Ads()->HideLargeBanner();
  // The cover goes up before the load is requested, so it hides the old scene in the meantime.
  Show(City_Load_Cover);
  SceneManager::LoadScene(scene);
}

void City_Season_Dealers::Season_One_Next() { LeaveTo(flow::kLevelsScene); }
void City_Season_Dealers::Season_One_Menu() { LeaveTo(flow::kHomeScene); }
// Reloads the story scene, whose new manager sets up whatever level CityLvlNo holds by then.
void City_Season_Dealers::Season_One_Restart() { LeaveTo(flow::kStoryScene); }

// ---------------------------------------------------------------- fields

void City_Season_Dealers::VisitFields(FieldVisitor& v) {
  // The members of state are not listed: level is read again in Awake, while ended and fuelDone
  // start from their defaults.
  CW_FIELD(v, CityCar);
  CW_FIELD(v, CityCam);
  CW_FIELD(v, CityPlayerBox);
  CW_FIELD(v, CityPlayerSkeleton);
  CW_FIELD(v, CityPlayerPos);
  CW_FIELD(v, City_Missions_Part);
  CW_FIELD(v, City_MissionStarter_Part);
  CW_FIELD(v, City_Camera_Part);
  CW_FIELD(v, City_Vehicle_Part);
  CW_FIELD(v, City_Finish_Cover);
  CW_FIELD(v, City_Fail_Cover);
  CW_FIELD(v, City_Pause_Cover);
  CW_FIELD(v, City_Load_Cover);
  CW_FIELD(v, BusCanvas);
  CW_FIELD(v, InstantCanvas);
  CW_FIELD(v, FaderScreen);
  CW_FIELD(v, OnEngineScreen);
  CW_FIELD(v, OffEngineScreen);
  CW_FIELD(v, TrafficSize);
  CW_FIELD(v, TheInstructions_VeryFirst);
  CW_FIELD(v, TotalMaps);
  CW_FIELD(v, PassengerCoachEngineOn);
  CW_FIELD(v, VanDoorOpen);
  CW_FIELD(v, VanDoorClose);
  CW_FIELD(v, FadeOutScr);
  CW_FIELD(v, FuelingScreen);
  CW_FIELD(v, StepsOneScr);
  CW_FIELD(v, StepTwoScr);
  CW_FIELD(v, StepThreeScr);
  CW_FIELD(v, InstructionConnect);
  CW_FIELD(v, RaceText);
  CW_FIELD(v, LoadingBar);
  CW_FIELD(v, VanDoorController);
  CW_FIELD(v, BusOneDoor);
  CW_FIELD(v, Lane);
  CW_FIELD(v, Fueling);
  CW_FIELD(v, ReturnToStation);
  CW_FIELD(v, Cheer);
  CW_FIELD(v, HornEffect);
  CW_FIELD(v, DoorEffect);
  CW_FIELD(v, ToStartFuel);
  CW_FIELD(v, FuelingApproxTime);
}

void City_Season_Dealers::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
