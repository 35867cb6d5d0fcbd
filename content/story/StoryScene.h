#pragma once
// The story's part of the story scene, built into the city after its vehicles: the story
// manager and everything it shows and hides, the walking player, the vehicles' cameras and
// doors, the sounds and spoken lines, and the ten levels' mission objects.

#include <array>

namespace cw {
class GameObject;
}

namespace cw::content::story {

struct StoryVehicles {
  std::array<GameObject*, 2> coaches;  // the story's two coaches, by "CityCarID"
  GameObject* car = nullptr;           // the small car of level 0
};

void BuildStory(const StoryVehicles& vehicles);

}  // namespace cw::content::story
