#pragma once
// The walking player reaches the coach; once its engine runs, the next destination shows.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class EnterCoach final : public Component {
  CW_COMPONENT(EnterCoach)

 public:
  // The most recently started one; the story manager addresses it.
  static inline Ptr<EnterCoach> instance;

  bool Coach = false;        // done
  Ptr<GameObject> OtherDes;  // the next destination

  // Shows the next destination and retires this trigger.
  void ShowNextDestination();
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);
};

}  // namespace cw
