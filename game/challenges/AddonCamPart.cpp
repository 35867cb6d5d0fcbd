/*
 * Switches the station's camera on before the coach's goes off, and reverses the swap when
 * ArrivePoint calls RestoreCoachCamera.
 */
#include "game/challenges/AddonCamPart.h"

#include "engine/core/Fields.h"
#include "game/challenges/GamePlanWork.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(AddonCamPart);

void AddonCamPart::OnTriggerEnter(Collider& other) {
  if (Part || !story::EnteredBy(other, story::kPlayerTag)) return;
  // Not cleared on leaving, so entering again does not bring this view back.
  Part = true;
  story::Show(Cam);
  if (GamePlanWork::instance) GamePlanWork::instance->HideCoachCamera();
}

void AddonCamPart::RestoreCoachCamera() {
  if (GamePlanWork::instance) GamePlanWork::instance->ShowCoachCamera();
  story::Hide(Cam);
}

void AddonCamPart::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Part);
  CW_FIELD(v, Cam);
}

}  // namespace cw
