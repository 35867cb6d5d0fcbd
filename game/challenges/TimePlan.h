#pragma once
// The countdown of the time challenge: a random time for each leg, written as
// minutes:seconds:hundredths and red from 10 s left; at 0 it stops and shows the time-out.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace cw {

class Text;

class TimePlan final : public Component {
  CW_COMPONENT(TimePlan)

 public:
  static constexpr float kLegShortest = 100.0f;    // s, a leg's countdown
  static constexpr float kLegLongest = 150.0f;
  static constexpr float kRewardShortest = 60.0f;  // s, after a rewarded continue
  static constexpr float kRewardLongest = 80.0f;
  static constexpr float kWarningTime = 10.0f;
  static constexpr Color kWarningColor{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr Color kNormalColor{1.0f, 1.0f, 1.0f, 1.0f};

  static inline Ptr<TimePlan> instance;

  bool ContinueProgress = true;   // the countdown runs
  bool StopContinuation = false;  // it has expired and waits for a restart
  Ptr<Text> TimeParentBox;        // the countdown text
  float ScheduledTime = 0.0f;     // s left
  Ptr<GameObject> TimeDown;       // the time-out panel

  void RestartForNextStation();
  void RestartAfterReward();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);
};

}  // namespace cw
