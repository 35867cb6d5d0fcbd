/*
 * Start puts up the second map and schedules the marker for 1 s later. The player's first entry
 * places the coach in its bay, halts the level clock and reports the return to the story manager.
 */
#include "game/story/StationBack.h"

#include "engine/core/Fields.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/story/City_Season_DealTime.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StoryServices.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(StationBack);

void StationBack::Start() {
  story::ResumeTimeAndSound();
  PlayerPrefs::SetInt(keys::MapID, 1);
  if (auto* manager = City_Season_Dealers::instance.get()) {
    if (manager->TotalMaps.size() > 1) story::Show(manager->TotalMaps[1]);
  }
  Invoke(&StationBack::ShowMarker, 1.0f);
}

void StationBack::OnTriggerEnter(Collider& other) {
  if (Back || !story::EnteredBy(other, story::kPlayerTag)) return;
  Back = true;
  auto* manager = City_Season_Dealers::instance.get();
  // The coach is reached through the manager, so without one there is nothing to snap or report.
  if (!manager) return;
  story::SnapTo(manager->Coach(), PosManager.get());
  // Clears only the counting flag, and does so before the manager is told, so the clock is not
  // counting while the return is handled.
  if (City_Season_DealTime::instance) City_Season_DealTime::instance->Season_Time_Count = false;
  manager->OnStationReturnReached();
}

void StationBack::ShowMarker() { story::SetMarkerEnabled(gameObject(), true); }

void StationBack::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Back);
  CW_FIELD(v, PosManager);
}

}  // namespace cw
