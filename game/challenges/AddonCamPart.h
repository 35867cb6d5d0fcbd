#pragma once
// A station's own view: the coach entering shows it in place of the coach's camera, and the
// station gives the coach camera back as it is left.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class AddonCamPart final : public Component {
  CW_COMPONENT(AddonCamPart)

 public:
  bool Part = false;    // done
  Ptr<GameObject> Cam;  // the station's camera object

  void RestoreCoachCamera();

  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
