#pragma once
// The parking challenge: shows the chosen course, puts the coach at its start, and ends the
// run on the first obstacle touched (fail) or on entering the target bay (pass), each with its
// panel, the result ads and, for a first pass, the unlock and the coins.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class GamePlanPark final : public Component {
  CW_COMPONENT(GamePlanPark)

 public:
  static inline Ptr<GamePlanPark> instance;

  Ptr<GameObject> FinishWork;
  Ptr<GameObject> FailWork;
  Ptr<GameObject> PauseWork;
  Ptr<GameObject> LoadWork;
  std::vector<Ptr<GameObject>> LevelsWork;    // each course's objects, by course
  std::vector<Ptr<GameObject>> StartWork;     // each course's start pose, by course
  std::vector<Ptr<GameObject>> CamerasWork;   // by coach
  std::vector<Ptr<GameObject>> VehiclesWork;  // by coach
  bool AdShown = false;                       // the result ads have been shown in this scene

  // Panel buttons.
  void MissionPaused();
  void MissionResumed();
  void MissionRePlayed();
  void MissionNext();
  void MissionHome();

  // The course's target and obstacles.
  void MissionPassed();
  void MissionFailed();

  // The course being played ("ParkChallengeID", or 0 when the store names no course here).
  int course() const { return course_; }

  void Awake() override;
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);

 private:
  GameObject* Coach() const;
  // Hides the coach, shows the result ads once per scene and freezes the scene behind `panel`.
  void EndRun(const Ptr<GameObject>& panel);
  void Leave(std::string_view scene);

  int course_ = 0;
  bool ended_ = false;
};

}  // namespace cw
