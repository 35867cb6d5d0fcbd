#include "game/menus/GarageChosenMark.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/flow/GarageChoice.h"
#include "game/menus/CityGarageBar.h"

namespace cw {

CW_REGISTER_COMPONENT(ChosenCoachMark);

void ChosenCoachMark::Update() {
  if (!garage_) garage_ = GetComponent<CityGarageBar>();
  if (!mark || !garage_) return;
  // A stored choice that names no owned coach stands for coach 0, as in the challenges.
  const int stored = PlayerPrefs::GetInt(keys::CityCoach_Profile);
  const bool chosen = garage_->BarProfile == (flow::IsCoachOwned(stored) ? stored : 0);
  if (mark->activeSelf() != chosen) mark->SetActive(chosen);
}

void ChosenCoachMark::VisitFields(FieldVisitor& v) { CW_FIELD(v, mark); }

}  // namespace cw
