/*
 * Reads and writes coach ownership and the chosen coach in PlayerPrefs, with the range checks
 * guarding the key array.
 */
#include "game/flow/GarageChoice.h"

#include "engine/storage/PlayerPrefs.h"

namespace cw::flow {

bool IsCoachOwned(int index) {
  if (index == 0) return true;
  if (index < 0 || index >= kCoachCount) return false;
  return PlayerPrefs::GetInt(kCoachOwnedKeys[index]) == 1;
}

bool BuyCoach(int index, int price) {
  if (index <= 0 || index >= kCoachCount) return false;
  const int coins = PlayerPrefs::GetInt(keys::CityCoin_Cover);
  if (coins < price) return false;
  // With 4000 coins and a price of 3500, the batch holds a balance of 500 and the ownership flag
  // until Commit.
  PlayerPrefs::Batch batch;
  PlayerPrefs::SetInt(keys::CityCoin_Cover, coins - price);
  PlayerPrefs::SetInt(kCoachOwnedKeys[index], 1);
  return batch.Commit();
}

int ApplyGarageChoice() {
  const int chosen = PlayerPrefs::GetInt(keys::CityCoach_Profile);
  // The fallback leaves the stored garage choice itself unchanged.
  const int coach = IsCoachOwned(chosen) ? chosen : 0;
  PlayerPrefs::SetInt(keys::PlayerBusPointer, coach);
  return coach;
}

}  // namespace cw::flow
