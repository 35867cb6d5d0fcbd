/*
 * On the player's first entry, shows a view object and then switches off the coach's camera.
 * AddonPart latches, so later entries change nothing; without a story manager the view still
 * shows.
 */
#include "game/story/AddonCam.h"

#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(AddonCam);

void AddonCam::Start() { story::ResumeTimeAndSound(); }

void AddonCam::OnTriggerEnter(Collider& other) {
  if (AddonPart || !story::EnteredBy(other, story::kPlayerTag)) return;
  AddonPart = true;
  story::Show(TheAddonView);
  if (auto* manager = City_Season_Dealers::instance.get()) {
    if (GameObject* camera = manager->CoachCamera()) camera->SetActive(false);
  }
}

void AddonCam::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, AddonPart);
  CW_FIELD(v, TheAddonView);
}

}  // namespace cw
