#pragma once
// The ten story levels, placed on the city's roads: each level's mission objects (triggers,
// stops with their passengers, volumes, views, the clock, the openings and the race), its
// vehicle start and its on-foot start. Built under `City_Missions_Part[n]` (hidden; the
// manager shows the level's own) and wired into the manager's fields.

#include <array>

#include "content/city/CityGenerator.h"

namespace cw {
class Camera;
class City_Season_Dealers;
class GameObject;
class StorySubtitles;
}  // namespace cw

namespace cw::content::story {

struct StoryScreens;

// What the levels are built from besides the manager: the screens, the coaches (by story
// coach index), the small car and the subtitles that list every spoken line.
struct LevelKit {
  City_Season_Dealers& manager;
  const StoryScreens& screens;
  std::array<GameObject*, 2> coaches;
  GameObject* car;
  StorySubtitles& subtitles;
  Camera* chaseCamera;  // the scene's chase camera, which the levels' still views cover
};

void BuildStoryLevels(const LevelKit& kit);

// Where a level's vehicle starts (the depot for a number that is no level), so the traffic
// can keep away from it.
city::CityPose LevelStartOf(int level);

}  // namespace cw::content::story
