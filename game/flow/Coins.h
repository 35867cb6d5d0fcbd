#pragma once
// The coin balance ("CityCoin_Cover"): every reward goes through here, so the balance
// saturates at the largest int instead of wrapping, and never reads below zero.

namespace cw::flow {

// Adds `amount` to the balance, held within 0 and the largest int; returns the new balance.
int AddCoins(int amount);

}  // namespace cw::flow
