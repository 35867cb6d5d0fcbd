#pragma once
// The time-out panel: each time it shows, a grace bar drains over `UserTime`; a rewarded ad
// watched before it empties continues the run with fresh time, an empty bar fails it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class Button;
class Image;

class LeadFailure final : public Component {
  CW_COMPONENT(LeadFailure)

 public:
  static inline Ptr<LeadFailure> instance;

  Ptr<GameObject> TimeFailMessage;  // hidden by a continue (the panel itself)
  Ptr<Image> LeadBar;               // the grace bar, filled 0..1
  bool ToCall = false;              // the grace bar drains
  float UserTime = 10.0f;           // s for the bar to empty
  Ptr<Button> WatchAd;

  // The watch-ad button.
  void WatchAd_now();
  // The ad manager's reward in this scene: fresh time, the map back, the panel away.
  void ContinueAfterReward();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);
};

}  // namespace cw
