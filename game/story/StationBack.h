#pragma once
// The station: the coach back in its bay stops the level clock (which stays on screen) and the level closes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class StationBack final : public Component {
  CW_COMPONENT(StationBack)

 public:
  bool Back = false;           // done
  Ptr<GameObject> PosManager;  // the bay's pose

  void ShowMarker();
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
