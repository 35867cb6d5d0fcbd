#pragma once
// Level 4's boarding: the player reaches the coach and a camera of its own shows it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class SpecialEnter final : public Component {
  CW_COMPONENT(SpecialEnter)

 public:
  // The most recently started one; the story manager addresses it.
  static inline Ptr<SpecialEnter> instance;

  bool Coach = false;              // done
  Ptr<GameObject> OtherDes;        // the next destination
  Ptr<GameObject> TheAddedCamera;  // the boarding view

  // Gives the view back to the coach's camera, shows the next destination, retires.
  void ShowNextDestination();
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);
};

}  // namespace cw
