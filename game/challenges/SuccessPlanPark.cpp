/*
 * Turns the player's first entry into one MissionPassed call on GamePlanPark.
 */
#include "game/challenges/SuccessPlanPark.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "game/challenges/GamePlanPark.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(SuccessPlanPark);

void SuccessPlanPark::OnTriggerEnter(Collider& other) {
  if (Plan || !story::EnteredBy(other, "Player")) return;
  // Set before the instance is checked, so an entry made while no GamePlanPark exists still uses
  // up the pass.
  Plan = true;
  if (GamePlanPark::instance) GamePlanPark::instance->MissionPassed();
}

void SuccessPlanPark::VisitFields(FieldVisitor& v) { CW_FIELD(v, Plan); }

}  // namespace cw
