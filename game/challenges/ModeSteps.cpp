/*
 * Turns stored indices into scene objects so that callers can chain the steps without checks: At
 * answers a bad index with null, and PlaceAt accepts null.
 */
#include "game/challenges/ModeSteps.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/story/StorySteps.h"

namespace cw::challenges {

int CoachIndex() { return PlayerPrefs::GetInt(keys::PlayerBusPointer); }

int ChosenEntry(std::string_view key, size_t levelCount, size_t startCount) {
  const int stored = PlayerPrefs::GetInt(key);
  // An entry needs both a level and a start: 6 levels with 4 starts allow 0 to 3.
  const size_t count = std::min(levelCount, startCount);
  if (stored >= 0 && static_cast<size_t>(stored) < count) return stored;
  Debug::LogError(Str("\"", key, "\" is ", stored, " but this scene has entries 0 to ",
                      static_cast<int>(count) - 1, "; playing entry 0"));
  // Returned even when the scene has no entries; At then gives null and nothing is shown.
  return 0;
}

GameObject* At(const std::vector<Ptr<GameObject>>& objects, int index) {
  if (index < 0 || static_cast<size_t>(index) >= objects.size()) return nullptr;
  return objects[static_cast<size_t>(index)].get();
}

void PlaceAt(GameObject* vehicle, GameObject* pose) {
  if (!vehicle || !pose) return;
  vehicle->SetActive(false);
  story::SnapTo(vehicle, pose);
  vehicle->SetActive(true);
}

}  // namespace cw::challenges
