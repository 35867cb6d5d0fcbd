#include "game/menus/GarageChosenMark.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/menus/CityGarageBar.h"

namespace cw {

CW_REGISTER_COMPONENT(ChosenCoachMark);

void ChosenCoachMark::Update() {
  if (!garage_) garage_ = GetComponent<CityGarageBar>();
  if (!mark || !garage_) return;
  const bool chosen = garage_->BarProfile == PlayerPrefs::GetInt(keys::CityCoach_Profile);
  if (mark->activeSelf() != chosen) mark->SetActive(chosen);
}

void ChosenCoachMark::VisitFields(FieldVisitor& v) { v("mark", mark); }

}  // namespace cw
