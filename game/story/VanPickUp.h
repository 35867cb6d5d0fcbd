#pragma once
// A pick-up stop: the coach entering the bay is snapped to it and held, and the doors prompt shows. Opening the doors
// sets the waiting passengers walking; when all have boarded the objective moves to the destination.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class VanPickUp final : public Component {
  CW_COMPONENT(VanPickUp)

 public:
  // The most recently started one; the story manager addresses it.
  static inline Ptr<VanPickUp> instance;

  bool Vanhere = false;                            // done
  Ptr<GameObject> PosManager;                      // the bay's pose
  Ptr<GameObject> ThePickPost;                     // this stop's object
  Ptr<GameObject> TheDesPost;                      // the destination
  std::vector<Ptr<GameObject>> PassengerStanding;  // the waiting passengers, in the order they set off

  void StartPassengersWalking();
  void AdvanceToDestination();
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);
};

}  // namespace cw
