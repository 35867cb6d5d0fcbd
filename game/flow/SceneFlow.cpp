#include "game/flow/SceneFlow.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/flow/Coins.h"
#include "game/flow/GameKeys.h"

namespace cw::flow {

std::optional<ModeRoute> RouteOfMode(int modeIndex) {
  for (const ModeRoute& route : kModeRoutes) {
    if (static_cast<int>(route.mode) == modeIndex) return route;
  }
  return std::nullopt;
}

bool RecordPass(GameMode mode, int passedIndex) {
  const std::optional<ModeRoute> route = RouteOfMode(static_cast<int>(mode));
  if (!route) return false;
  const int unlocked = PlayerPrefs::GetInt(route->unlockKey);
  if (passedIndex != unlocked) return false;
  // The unlock and its reward are saved together: a run stopped between them keeps neither.
  PlayerPrefs::Batch batch;
  PlayerPrefs::SetInt(route->unlockKey, unlocked + 1);
  AddCoins(kPassReward);
  return batch.Commit();
}

}  // namespace cw::flow
