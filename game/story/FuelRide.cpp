/*
 * Puts up the second map at start; on the player's first entry it places the coach at the bay and
 * passes control to the story manager.
 */
#include "game/story/FuelRide.h"

#include "engine/core/Fields.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(FuelRide);

void FuelRide::Start() {
  story::ResumeTimeAndSound();
  PlayerPrefs::SetInt(keys::MapID, 1);
  if (auto* manager = City_Season_Dealers::instance.get()) {
    // Index 1 needs at least two maps; with fewer, the overlay is skipped.
    if (manager->TotalMaps.size() > 1) story::Show(manager->TotalMaps[1]);
  }
}

void FuelRide::OnTriggerEnter(Collider& other) {
  if (Point || !story::EnteredBy(other, story::kPlayerTag)) return;
  Point = true;
  auto* manager = City_Season_Dealers::instance.get();
  if (!manager) return;
  // Snapped first, so the manager's fuel step begins with the coach already in place.
  story::SnapTo(manager->Coach(), PosManager.get());
  manager->OnFuelStationReached();
}

void FuelRide::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, Point);
  CW_FIELD(v, PosManager);
}

}  // namespace cw
