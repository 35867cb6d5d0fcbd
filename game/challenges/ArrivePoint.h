#pragma once
// A station of the time challenge: the coach entering its volume stops the countdown, is
// snapped to the bay and held behind the open-doors prompt. The doors set its waiting
// passengers walking; closing them moves the route on to the next station.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class ArrivePoint final : public Component {
  CW_COMPONENT(ArrivePoint)

 public:
  // The most recently started station: the one the door buttons act on.
  static inline Ptr<ArrivePoint> instance;

  bool Vanhere = false;                            // done
  Ptr<GameObject> PosManager;                      // the bay's pose
  Ptr<GameObject> ThePickPost;                     // this station's object
  Ptr<GameObject> TheDesPost;                      // the next station's object (none at the last)
  std::vector<Ptr<GameObject>> PassengerStanding;  // the passengers who walk, in the order they set off

  void StartPassengersWalking();
  void AdvanceToDestination();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);
};

}  // namespace cw
