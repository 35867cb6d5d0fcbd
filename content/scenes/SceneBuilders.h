#pragma once
// One builder per scene. A builder makes the scene's objects and sets their fields; the
// engine wakes them once the whole scene exists.

#include "engine/core/Scene.h"

namespace cw::content {

void BuildSplashScene(Scene& scene);
void BuildHomeScene(Scene& scene);
void BuildModeScene(Scene& scene);
void BuildGarageScene(Scene& scene);
void BuildLevelsScene(Scene& scene);
void BuildStoryScene(Scene& scene);
void BuildTimeChallengeScene(Scene& scene);
void BuildParkingScene(Scene& scene);
void BuildProvingGroundScene(Scene& scene);

}  // namespace cw::content
