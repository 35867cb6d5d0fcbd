#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/challenges/TimeRoutes.h"
#include "content/challenges/TimeScreens.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityPlayerStart.h"
#include "content/city/CityScenery.h"
#include "content/city/CitySky.h"
#include "content/scenes/DrivingHud.h"
#include "content/scenes/MobileControlsHud.h"
#include "content/scenes/Minimap.h"
#include "content/scenes/ModePanels.h"
#include "content/scenes/SceneBuilders.h"
#include "content/story/StoryLevels.h"
#include "content/story/StoryScene.h"
#include "content/story/StorySounds.h"
#include "content/traffic/CityTraffic.h"
#include "content/vehicle/CoachDoors.h"
#include "content/vehicle/CoachCustomization.h"
#include "content/vehicle/Coaches.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/challenges/FailPlanPark.h"
#include "game/challenges/GamePlanPark.h"
#include "game/challenges/GamePlanWork.h"
#include "game/challenges/SuccessPlanPark.h"
#include "game/controls/DVS_InputManager.h"
#include "game/flow/GameKeys.h"
#include "game/flow/GarageChoice.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_SkidmarksManager.h"
#include "game/vehicle/WorldBounds.h"

namespace cw::content {
namespace {

using city::CityPose;

// A copy of a vehicle template at a pose. The player's coach runs its engine and answers the
// input manager; a parked one stands with its engine off and its handbrake on.
GameObject* PlaceVehicle(GameObject* original, std::string_view name, const CityPose& pose, bool player) {
  GameObject* vehicle = Instantiate(original, pose.position, pose.rotation());
  vehicle->SetName(name);
  if (auto* controller = vehicle->GetComponent<DVS_CarControllerV4>()) {
    controller->RunEngineAtAwake = player;
    controller->canControl = player;
  }
  if (player) vehicle->SetTag("Player");
  return vehicle;
}

AudioSource* SoundSource(std::string_view name, AudioClip* clip) {
  auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
  source->clip = clip;
  source->playOnAwake = false;
  source->spatialBlend = 0.0f;
  return source;
}

struct CityScene {
  city::CityObjects city;
  int playerIndex = 0;
  GameObject* player = nullptr;
  std::vector<GameObject*> coaches;  // by garage index
  GameObject* camera = nullptr;      // the player's chase camera
  Canvas* hud = nullptr;             // the driving screen
};

// The frame of every gameplay scene: the scene manager and the input manager first (so they
// are awake when the vehicles and the camera announce themselves), the city, the sun and sky,
// the world's bounds,
// the garage's three coaches (the chosen one at `start`, the others in the depot), the
// traffic with its navigation mesh (away from `trafficAwayFrom` when given, else from `start`), the chase
// camera behind the player's coach, the driving screen.
CityScene BuildCityScene(std::string_view coachName, const CityPose& start, const Vector3* trafficAwayFrom = nullptr) {
  CityScene scene;
  auto* manager = GameObject::Create("DVS_SceneManager")->AddComponent<DVS_SceneManager>();
  manager->registerLastSpawnedVehicleAsPlayerVehicle = false;
  GameObject::Create("DVS_InputManager")->AddComponent<DVS_InputManager>();
  DVS_SkidmarksManager::Instance();

  scene.city = city::BuildCity();
  city::AddDaylight();
  // Inside the boundary walls; a vehicle that still gets out comes back to the nearest lane.
  auto* bounds = GameObject::Create("WorldBounds")->AddComponent<WorldBounds>();
  bounds->boundsMin = Vector3(-city::kWorldHalf, 0.0f, -city::kWorldHalf);
  bounds->boundsMax = Vector3(city::kWorldHalf, 0.0f, city::kWorldHalf);
  bounds->floorY = -20.0f;
  bounds->lanes = city::Plan().lanes;

  const city::CityPlan& plan = city::Plan();
  scene.playerIndex = std::clamp(PlayerPrefs::GetInt(keys::PlayerBusPointer), 0, kGarageCoachCount - 1);
  scene.coaches.resize(kGarageCoachCount);
  // The player's coach comes first in the hierarchy: scripts that read "the first controller"
  // read the one being driven.
  scene.player = PlaceVehicle(GarageCoachTemplate(scene.playerIndex), Str(coachName, "[", scene.playerIndex, "]"), start, true);
  scene.coaches[static_cast<size_t>(scene.playerIndex)] = scene.player;
  size_t slot = 0;
  for (int i = 0; i < kGarageCoachCount; ++i) {
    if (i == scene.playerIndex) continue;
    scene.coaches[static_cast<size_t>(i)] =
        PlaceVehicle(GarageCoachTemplate(i), Str(coachName, "[", i, "]"), plan.depotSlots[slot++], false);
  }

  // The city's traffic ("TrafficSize"), away from the player's start.
  traffic::AddCityTraffic(trafficAwayFrom ? *trafficAwayFrom : start.position);

  const Vector3 behind = start.position - start.rotation() * Vector3(0.0f, -5.0f, 16.0f);
  scene.camera = city::AddPlayerCamera(behind, start.position + Vector3(0.0f, 2.0f, 0.0f));
  GameObject::Create("CityPlayerStart")->AddComponent<CityPlayerStart>()->playerVehicle =
      scene.player->GetComponent<DVS_CarControllerV4>();

  // The driving screen: the on-screen controls on a canvas below the HUD's, so the HUD's
  // switches take their taps first and the controls' camera drag takes the rest.
  AddMobileControlsCanvas();
  scene.hud = BuildDrivingHud();
  return scene;
}

}  // namespace

// The story: its two coaches and the small car wait in the depot yard until a level places
// its own; the story's part of the scene (content/story) does the rest.
void BuildStoryScene(Scene&) {
  const city::CityPlan& plan = city::Plan();
  const Vector3 levelStart = story::LevelStartOf(PlayerPrefs::GetInt(keys::CityLvlNo)).position;
  CityScene scene = BuildCityScene("City_Vehicle_Part", plan.depotSlots[2], &levelStart);
  // The time of day: the story's scene setting (day, or dusk with the head lamps on).
  auto* sky = GameObject::Create("CitySky")->AddComponent<CitySky>();
  sky->sun = RenderSettings::current().sun.get();
  GameObject* car = PlaceVehicle(VehicleTemplate(VehicleKind::SmallCar), "CityCar", plan.depotSlots.back(), false);
  story::BuildStory({.coaches = {scene.coaches[0], scene.coaches[1]}, .car = car});
}

// The challenges drive the coach the player chose in the garage: its index reaches the
// scene's components as "PlayerBusPointer" before any of them wakes.
// The time challenge: every route of the city, the chosen one shown by the manager, the coach
// at its start; the countdown and the station counter over the HUD, the corner map with the
// next station's marker, door prompts at the stations and the mode panels.
void BuildTimeChallengeScene(Scene&) {
  flow::ApplyGarageChoice();
  const std::vector<challenges::RoutePlan>& routes = challenges::TimeRoutes();
  const int challenge = std::clamp(PlayerPrefs::GetInt(keys::CityChallengeID), 0, static_cast<int>(routes.size()) - 1);
  CityScene scene = BuildCityScene("VehiclesWork", routes[static_cast<size_t>(challenge)].start);
  auto* manager = GameObject::Create("GamePlanWork")->AddComponent<GamePlanWork>();
  for (const challenges::BuiltRoute& route : challenges::BuildTimeRoutes(static_cast<VehicleKind>(scene.playerIndex))) {
    manager->LevelsWork.emplace_back(route.root);
    manager->StartWork.emplace_back(route.start);
  }
  const Minimap map = BuildMinimap();
  for (size_t i = 0; i < scene.coaches.size(); ++i) {
    GameObject* coach = scene.coaches[i];
    manager->VehiclesWork.emplace_back(coach);
    manager->VehicleMaps.emplace_back(map.overlays[0]);
    manager->TheDoor.emplace_back(AddCoachDoors(*coach, static_cast<VehicleKind>(i), "CoachOne"));
  }
  manager->CamerasWork.resize(scene.coaches.size());
  manager->CamerasWork[static_cast<size_t>(scene.playerIndex)] = scene.camera;
  scene.camera->SetName(Str("CamerasWork[", scene.playerIndex, "]"));
  manager->DoorEffect = SoundSource("DoorEffect", story::DoorClip());
  manager->Horneffect = SoundSource("Horneffect", story::HornClip());

  // The driving screen and the on-screen controls, shown and hidden together.
  GameObject* driving = GameObject::Create("TheVehicleCanvas");
  for (std::string_view name : {"DrivingHud", "MobileControlsCanvas"}) {
    if (GameObject* canvas = GameObject::Find(name)) canvas->transform()->SetParent(driving->transform());
  }
  manager->TheVehicleCanvas = driving;

  const ModePanels panels = BuildModePanels({"ON TIME!", "Every passenger delivered.", "FAILED",
                                             "The clock ran out before the last stop."});
  BindModePanels(panels, manager);
  manager->PauseWork = panels.pause;
  manager->FinishWork = panels.pass;
  manager->FailWork = panels.fail;
  manager->LoadWork = panels.loading;
  manager->TheCanvas = panels.canvas->gameObject();
  challenges::BuildTimeScreens(*manager, panels);
  panels.canvas->gameObject()->SetActive(false);  // shown at the stations and with a panel
  if (Button* pause = LiveHudSlot(scene.hud, "PauseButton")) pause->onClick.AddCall(manager, CW_OPERATION(GamePlanWork, MissionPaused));
  if (Button* horn = LiveHudSlot(scene.hud, "HornButton")) horn->onClick.AddCall(manager, CW_OPERATION(GamePlanWork, HornBump));
}

// Parking: the chosen course of the pad is shown (the others hidden) and the coach waits at
// its start; the course objects carry the names of the manager's arrays. Every cone, barrier
// and parked vehicle of a course fails the run when the coach touches it; its bay passes it.
void BuildParkingScene(Scene&) {
  flow::ApplyGarageChoice();
  const city::CityPlan& plan = city::Plan();
  // The manager moves the coach to the chosen course's start as it wakes.
  CityScene scene = BuildCityScene("VehiclesWork", plan.parkingCourses.front().start);
  auto* manager = GameObject::Create("GamePlanPark")->AddComponent<GamePlanPark>();
  for (size_t i = 0; i < scene.city.parkingCourses.size(); ++i) {
    GameObject* courseObject = scene.city.parkingCourses[i];
    courseObject->SetName(Str("LevelsWork[", i, "]"));
    scene.city.courseStarts[i]->SetName(Str("StartWork[", i, "]"));
    scene.city.courseTargets[i]->AddComponent<SuccessPlanPark>();
    AddMinimapMarker(*scene.city.courseTargets[i], kGoalIcon, 7.0f);  // hidden with its course
    for (GameObject* obstacle : scene.city.courseObstacles[i]) obstacle->AddComponent<FailPlanPark>();
    const city::ParkingCourse& layout = plan.parkingCourses[i];
    auto park = [&](VehicleKind kind, const CityPose& pose, size_t n, std::string_view what) {
      GameObject* parked = PlaceVehicle(VehicleTemplate(kind), Str("Parked", what, "[", n, "]"), pose, false);
      parked->transform()->SetParent(courseObject->transform(), true);
      parked->AddComponent<FailPlanPark>();
      KeepAuthoredLooks(*parked);
    };
    for (size_t n = 0; n < layout.parkedCoaches.size(); ++n) park(VehicleKind::IntercityCoach, layout.parkedCoaches[n], n, "Coach");
    for (size_t n = 0; n < layout.parkedCars.size(); ++n) park(VehicleKind::SmallCar, layout.parkedCars[n], n, "Car");
    courseObject->SetActive(false);  // the manager shows the chosen one
    manager->LevelsWork.emplace_back(courseObject);
    manager->StartWork.emplace_back(scene.city.courseStarts[i]);
  }
  for (GameObject* coach : scene.coaches) manager->VehiclesWork.emplace_back(coach);
  manager->CamerasWork.resize(scene.coaches.size());
  manager->CamerasWork[static_cast<size_t>(scene.playerIndex)] = scene.camera;
  scene.camera->SetName(Str("CamerasWork[", scene.playerIndex, "]"));

  const ModePanels panels = BuildModePanels({"PARKED!", "A clean park: not a cone touched.", "FAILED",
                                             "The coach touched an obstacle."});
  BindModePanels(panels, manager);
  // The corner map shows where the bay is.
  BuildMinimap().overlays[0]->SetActive(true);
  manager->PauseWork = panels.pause;
  manager->FinishWork = panels.pass;
  manager->FailWork = panels.fail;
  manager->LoadWork = panels.loading;
  if (Button* pause = LiveHudSlot(scene.hud, "PauseButton")) pause->onClick.AddCall(manager, CW_OPERATION(GamePlanPark, MissionPaused));
}

}  // namespace cw::content
