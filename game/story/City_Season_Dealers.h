#pragma once
// The story manager: one per story scene. When the scene is created it reads the chosen
// level, switches on that level's mission objects, picks and places the coach (or the small
// car of level 0) and decides how the player begins: on foot, in the coach, or watching an
// opening show. Afterwards it is the hub the level's triggers, timed sequences and HUD
// buttons call: start the engine, open and close the doors, work the indicators and the
// horn, fuel, pause, resume, pass, fail and leave.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class Animator;
class AudioSource;
class DVS_CarControllerV4;
class Image;

class City_Season_Dealers final : public Component {
  CW_COMPONENT(City_Season_Dealers)

 public:
  static inline Ptr<City_Season_Dealers> instance;

  // ---- settings: the vehicles and the walking player ----
  Ptr<GameObject> CityCar;                                // the car of level 0
  Ptr<GameObject> CityCam;                                // its camera
  Ptr<GameObject> CityPlayerBox;                          // the walking player with its camera and on-foot HUD
  Ptr<GameObject> CityPlayerSkeleton;                     // the body placed at a level's on-foot point
  std::vector<Ptr<GameObject>> CityPlayerPos;             // by level: on-foot start
  std::vector<Ptr<GameObject>> City_Missions_Part;        // by level: mission objects
  std::vector<Ptr<GameObject>> City_MissionStarter_Part;  // by level: vehicle start
  std::vector<Ptr<GameObject>> City_Camera_Part;          // by coach: its camera
  std::vector<Ptr<GameObject>> City_Vehicle_Part;         // by coach: the story coaches

  // ---- settings: panels, canvases, prompts and screens ----
  Ptr<GameObject> City_Finish_Cover;
  Ptr<GameObject> City_Fail_Cover;
  Ptr<GameObject> City_Pause_Cover;
  Ptr<GameObject> City_Load_Cover;
  Ptr<GameObject> BusCanvas;        // the driving HUD
  Ptr<GameObject> InstantCanvas;    // prompts, screens and panels
  Ptr<GameObject> FaderScreen;      // black cover during an opening show
  Ptr<GameObject> OnEngineScreen;   // level 0: start the car
  Ptr<GameObject> OffEngineScreen;  // level 0: park the car
  Ptr<GameObject> TrafficSize;
  Ptr<GameObject> TheInstructions_VeryFirst;
  std::vector<Ptr<GameObject>> TotalMaps;  // by "MapID": the map overlays
  Ptr<GameObject> PassengerCoachEngineOn;
  Ptr<GameObject> VanDoorOpen;
  Ptr<GameObject> VanDoorClose;
  Ptr<GameObject> FadeOutScr;
  Ptr<GameObject> FuelingScreen;
  Ptr<GameObject> StepsOneScr;
  Ptr<GameObject> StepTwoScr;
  Ptr<GameObject> StepThreeScr;
  Ptr<GameObject> InstructionConnect;
  Ptr<GameObject> RaceText;
  Ptr<Image> LoadingBar;  // fueling progress, fill 0..1

  // ---- settings: door animators (bool parameters "OpenVanDoor" and "CoachOne") ----
  Ptr<Animator> VanDoorController;  // coach 0's doors
  Ptr<Animator> BusOneDoor;         // coach 1's doors

  // ---- settings: sounds ----
  std::vector<Ptr<AudioSource>> Lane;  // by level: the spoken instruction
  Ptr<AudioSource> Fueling;
  Ptr<AudioSource> ReturnToStation;  // level 5's opening announcement
  Ptr<AudioSource> Cheer;            // race start
  Ptr<AudioSource> HornEffect;
  Ptr<AudioSource> DoorEffect;

  // ---- state ----
  bool ToStartFuel = false;        // fueling in progress
  float FuelingApproxTime = 0.0f;  // seconds for the fuel bar to fill

  // ---- HUD and panel buttons ----
  void VehOn();
  void ParkCarHere();
  void On_PassengerCoach();
  void OpenVanDoor();
  void CloseVanDoor();
  void Play_LeftInd();
  void Play_RightInd();
  void Play_HazardLight();
  void HornBump();
  void StepOne();
  void StepTwo(int ID);
  void WatchAd_Fuel();
  void Season_One_Pause(int PauseID);
  void Season_One_Resume();
  void Season_One_Next();
  void Season_One_Menu();
  void Season_One_Restart();

  // ---- called by the triggers, the timed sequences, the ad manager and timed calls ----
  void Season_One_Finish();
  void Season_One_Fail();
  void CallOther();
  void FadeOutAndFinish();
  void AfterCutScene();
  void AfterCameraShow();
  void ShowWalkingPlayer();
  void OnStarterCarReached();
  void OnStarterCarParked();
  void OnCoachReached();
  void OnSpecialCoachReached();
  void OnPickupStopReached();
  void ShowCloseDoorPrompt();
  void OnFuelStationReached();
  void OnStationReturnReached();
  void OnRaceCountdownDone();
  void StartFueling();
  void ShowConnectNotice();

  // The level being played ("CityLvlNo" as read at set-up).
  int level() const { return state.level; }
  // The coach of this level: City_Vehicle_Part["CityCarID"] (null when there is none).
  GameObject* Coach() const;
  DVS_CarControllerV4* CoachController() const;
  // The coach's camera: City_Camera_Part["CityCarID"].
  GameObject* CoachCamera() const;
  // Passed or failed: the run has ended and a panel shows.
  bool ended() const { return state.ended; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);

 private:
  void SetUpLevel();
  void PlaceVehicle(GameObject* vehicle);
  void HoldCoach();
  void ShowMap(bool shown);
  void PlayLane();
  void SetDoors(bool open);
  DVS_CarControllerV4* IndicatorTarget() const;
  void LeaveTo(std::string_view scene);
  void Freeze();

  // A copy starts afresh.
  struct State {
    int level = -1;
    bool ended = false;     // passed or failed
    bool fuelDone = false;  // the bar has filled once
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  } state;
};

}  // namespace cw
