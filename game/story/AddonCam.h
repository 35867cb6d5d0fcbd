#pragma once
// Swaps the coach's camera for a view of its own when the player enters.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class AddonCam final : public Component {
  CW_COMPONENT(AddonCam)

 public:
  bool AddonPart = false;        // done
  Ptr<GameObject> TheAddonView;  // the camera object shown

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
