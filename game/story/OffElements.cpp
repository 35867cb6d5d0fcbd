/*
 * Two separate paths share this object. A timed chain from Start shows the first map and then the
 * marker, while the player's first entry ends the timed part of level 6.
 */
#include "game/story/OffElements.h"

#include "engine/core/Fields.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/story/City_Season_DealTime.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StoryServices.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(OffElements);

void OffElements::Start() {
  story::ResumeTimeAndSound();
  Invoke(&OffElements::ShowMap, 1.0f);
}

void OffElements::OnTriggerEnter(Collider& other) {
  if (Ar || !story::EnteredBy(other, story::kPlayerTag)) return;
  Ar = true;
  // Ar is set in every level, but the clock is touched only in level 6 and only if its component
  // exists.
  if (PlayerPrefs::GetInt(keys::CityLvlNo) == 6 && City_Season_DealTime::instance) {
    City_Season_DealTime::instance->Season_Time_Count = false;
    story::Hide(City_Season_DealTime::instance->TimeBoxOne);
  }
}

void OffElements::ShowMap() {
  PlayerPrefs::SetInt(keys::MapID, 0);
  if (auto* manager = City_Season_Dealers::instance.get()) {
    if (!manager->TotalMaps.empty()) story::Show(manager->TotalMaps[0]);
  }
  // Counted from ShowMap, so the marker appears 1.0 + 0.5 = 1.5 s after Start, with or without a
  // map.
  Invoke(&OffElements::ShowMarker, 0.5f);
}

void OffElements::ShowMarker() { story::SetMarkerEnabled(gameObject(), true); }

void OffElements::VisitFields(FieldVisitor& v) { CW_FIELD(v, Ar); }

}  // namespace cw
