/*
 * On the player's first pass, stores map 0 as the current one, hides that overlay and switches off
 * this object's marker.
 */
#include "game/story/HideSample.h"

#include "engine/core/Fields.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StoryServices.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(HideSample);

void HideSample::Start() { story::ResumeTimeAndSound(); }

void HideSample::OnTriggerEnter(Collider& other) {
  if (Ar || !story::EnteredBy(other, story::kPlayerTag)) return;
  Ar = true;
  PlayerPrefs::SetInt(keys::MapID, 0);
  if (auto* manager = City_Season_Dealers::instance.get()) {
    // The list may be empty, so index 0 is read only after this check.
    if (!manager->TotalMaps.empty()) story::Hide(manager->TotalMaps[0]);
  }
  // Only the marker goes off here; the Ar flag is what stops a repeat.
  story::SetMarkerEnabled(gameObject(), false);
}

void HideSample::VisitFields(FieldVisitor& v) { CW_FIELD(v, Ar); }

}  // namespace cw
