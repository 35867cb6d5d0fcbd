#pragma once
// The time challenge: shows the chosen route, puts the coach at its start and runs the legs
// between its stations. At a station the coach is held in the bay behind the door prompts;
// the last drop fades out to the pass panel, a time-out whose grace bar empties fails the run.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class Animator;
class AudioSource;
class DVS_CarControllerV4;
class Text;

class GamePlanWork final : public Component {
  CW_COMPONENT(GamePlanWork)

 public:
  static inline Ptr<GamePlanWork> instance;

  Ptr<GameObject> FadeOutScr;                 // the fade before the pass panel
  Ptr<GameObject> FinishWork;
  Ptr<GameObject> FailWork;
  Ptr<GameObject> PauseWork;
  Ptr<GameObject> LoadWork;
  std::vector<Ptr<GameObject>> LevelsWork;    // each route's objects, by challenge
  std::vector<Ptr<GameObject>> StartWork;     // each route's start pose, by challenge
  std::vector<Ptr<GameObject>> CamerasWork;   // by coach
  std::vector<Ptr<GameObject>> VehiclesWork;  // by coach
  std::vector<Ptr<GameObject>> VehicleMaps;   // the map overlay shown while driving, by coach
  std::vector<Ptr<Animator>> TheDoor;         // door animators on "CoachOne", by coach
  Ptr<AudioSource> DoorEffect;
  Ptr<AudioSource> Horneffect;
  Ptr<GameObject> TheCanvas;                  // prompts and panels
  Ptr<GameObject> TheVehicleCanvas;           // the driving HUD
  Ptr<GameObject> DoorOpenPart;
  Ptr<GameObject> DoorClosePart;
  Ptr<Text> StationCounter;                   // "STATION 2 / 5": the station being driven to

  // HUD buttons.
  void Play_LeftInd();
  void Play_RightInd();
  void Play_HazardLight();
  void HornBump();
  void OpenDoors();
  void CloseDoors();

  // Panel buttons.
  void MissionPaused();
  void MissionResumed();
  void MissionRePlayed();
  void MissionNext();
  void MissionHome();

  // Called by the stations, the countdown's panel and timers.
  void MissionPassed();
  void MissionFailed();
  void OnLeadTimeExpired();
  void FadeOutAndPass();
  void OnStationReached();
  void ShowCloseDoorsPrompt();
  void HideCoachCamera();
  void ShowCoachCamera();

  // The route being played ("CityChallengeID", or 0 when the store names no route here).
  int challenge() const { return challenge_; }
  // The player's coach, its controller; null when the scene has none at "PlayerBusPointer".
  GameObject* Coach() const;
  DVS_CarControllerV4* CoachController() const;
  // The run has ended on the pass or fail panel (or is fading out to the pass).
  bool ended() const { return ended_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);

 private:
  // The ad manager grants the time-out's reward in this scene.
  void OnContinueRewarded();
  // Freezes the scene behind `panel` with the interstitial and the large banner.
  void EndRun(const Ptr<GameObject>& panel);
  void Leave(std::string_view scene);
  void ShowMap(bool shown);
  void ShowCounter();

  int challenge_ = 0;
  int stations_ = 0;       // on the chosen route
  int stationsDone_ = 0;   // left behind (doors closed)
  bool ended_ = false;
  bool passing_ = false;   // the last drop's fade is running
  bool atStation_ = false; // held in a bay, between arriving and closing the doors
};

}  // namespace cw
