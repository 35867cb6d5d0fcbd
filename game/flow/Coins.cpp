/*
 * Changes the stored coin balance with saturating arithmetic.
 */
#include "game/flow/Coins.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"

namespace cw::flow {

int AddCoins(int amount) {
  // Summed in 64 bits: 2147483600 + 500 would overflow an int, but here clamps to 2147483647.
  const int64_t sum = int64_t{PlayerPrefs::GetInt(keys::CityCoin_Cover)} + amount;
  const int balance = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
  PlayerPrefs::SetInt(keys::CityCoin_Cover, balance);
  return balance;
}

}  // namespace cw::flow
