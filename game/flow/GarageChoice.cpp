#include "game/flow/GarageChoice.h"

#include "engine/storage/PlayerPrefs.h"

namespace cw::flow {

bool IsCoachOwned(int index) {
  if (index == 0) return true;
  if (index < 0 || index >= kCoachCount) return false;
  return PlayerPrefs::GetInt(kCoachOwnedKeys[index]) == 1;
}

int ApplyGarageChoice() {
  const int chosen = PlayerPrefs::GetInt(keys::CityCoach_Profile);
  const int coach = IsCoachOwned(chosen) ? chosen : 0;
  PlayerPrefs::SetInt(keys::PlayerBusPointer, coach);
  return coach;
}

}  // namespace cw::flow
