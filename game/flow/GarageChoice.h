#pragma once
// The coach the player drives in the challenges. The garage stores the chosen coach under
// "CityCoach_Profile"; the challenge scenes index their per-coach arrays (vehicle, camera,
// door animator, map overlay) with "PlayerBusPointer". A challenge scene copies the choice
// across as it is built, before any of its components wakes, so every reader of
// "PlayerBusPointer" in that scene sees the coach that was bought and chosen.

#include <string_view>

#include "game/flow/GameKeys.h"

namespace cw::flow {

// The roster of the garage: coach 0 is free, coaches 1 and 2 are bought.
inline constexpr int kCoachCount = 3;
// The ownership flag of each paid coach (coach 0 needs none).
inline constexpr std::string_view kCoachOwnedKeys[kCoachCount] = {"", keys::Cover_1, keys::Cover_2};

// Whether the player owns coach `index`: coach 0 always, coaches 1 and 2 once "Cover_1" or
// "Cover_2" is 1; nothing outside the roster.
bool IsCoachOwned(int index);

// Buys paid coach `index` (1 or 2) for `price` coins: takes the coins and marks the coach
// owned in one commit, so a run stopped half-way keeps neither. False, with nothing changed,
// for a coach outside 1 and 2, a balance below the price, or a commit the store refused.
bool BuyCoach(int index, int price);

// Writes "PlayerBusPointer" from "CityCoach_Profile" and returns the index written. A choice
// that names no owned coach (a value outside the roster, or a coach not bought) gives coach
// 0, so the challenge scenes never index past their arrays.
int ApplyGarageChoice();

}  // namespace cw::flow
