/*
 * Registers the tap sound, then fills the scene catalogue by pairing each entry of flow::kScenes
 * with the builder for its build index.
 */
#include "content/GameScenes.h"

#include "content/scenes/SceneBuilders.h"
#include "content/sounds/TapSound.h"
#include "engine/core/Scene.h"
#include "game/flow/SceneFlow.h"

namespace cw::content {

void RegisterGameScenes() {
  RegisterTapSound();
  // Ordered by build index, not by position in kScenes: 0 is BuildSplashScene, 8 is
  // BuildProvingGroundScene.
  static constexpr SceneBuilder::result_type (*kBuilders[])(Scene&) = {
      BuildSplashScene, BuildHomeScene,  BuildModeScene,          BuildGarageScene,   BuildLevelsScene,
      BuildStoryScene,  BuildTimeChallengeScene, BuildParkingScene, BuildProvingGroundScene,
  };
  static_assert(std::size(kBuilders) == flow::kScenes.size());
  for (const flow::SceneEntry& entry : flow::kScenes) {
    SceneCatalogue::Add(std::string(entry.name), entry.buildIndex, kBuilders[entry.buildIndex]);
  }
}

}  // namespace cw::content
