/*
 * Assembles the story around one manager: each object is built or found by name, put into its
 * starting state and stored in a manager field. Vehicles come first, then the walking player, the
 * screens, the sounds and finally the levels. The order matters, because later steps use what
 * earlier ones produced: the subtitle list needs the screens, and the levels take the screens,
 * subtitles and chase camera together. Vehicles are parked and their cameras, the walker and the
 * traffic switched off, so a level has to turn on what it needs.
 */
#include "content/story/StoryScene.h"

#include <string>

#include "content/city/CityPlayerStart.h"
#include "content/scenes/Minimap.h"
#include "content/scenes/WalkingPlayer.h"
#include "content/story/ChaseCameraCover.h"
#include "content/story/HiddenAtStart.h"
#include "content/story/StoryCanvas.h"
#include "content/story/StoryLevels.h"
#include "content/story/StoryLines.h"
#include "content/story/StorySounds.h"
#include "content/story/StorySpeech.h"
#include "content/story/StorySubtitles.h"
#include "content/story/StoryViewCamera.h"
#include "content/vehicle/CoachDoors.h"
#include "content/vehicle/Coaches.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Animator.h"
#include "engine/services/ThirdPersonCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "game/cameras/DVS_Camera.h"
#include "game/menus/KitArt.h"
#include "game/menus/MenuWidgets.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/FinalThings.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::content::story {
namespace {

using M = City_Season_Dealers;

// A story vehicle waits parked, its engine off, until its level hands it to the player.
void Park(GameObject* vehicle) {
  // The tag is set even on a vehicle without a controller; only the engine and control settings
  // depend on finding one.
  vehicle->SetTag("Player");
  if (auto* controller = vehicle->GetComponent<DVS_CarControllerV4>()) {
    controller->RunEngineAtAwake = false;
    controller->canControl = false;
  }
}

// The camera is a separate root object that refers to the vehicle's controller, and it starts
// inactive so that it doesn't draw before it is wanted.
GameObject* VehicleCamera(std::string_view name, GameObject* vehicle) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<StoryViewCamera>()->vehicle = vehicle->GetComponent<DVS_CarControllerV4>();
  object->SetActive(false);
  return object;
}

// A spatial blend of 0 makes the sound flat, equally loud wherever the listener stands, so the
// source needs no position.
AudioSource* Sound(std::string_view name, AudioClip* clip, bool loop = false) {
  auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
  source->clip = clip;
  source->loop = loop;
  source->playOnAwake = false;
  source->spatialBlend = 0.0f;
  return source;
}

// Speech and subtitle come from the same text, and the source is listed beside it so the subtitles
// can tell which line belongs to which sound.
AudioSource* Spoken(StorySubtitles& subtitles, const Line& line) {
  AudioSource* source = Sound(line.key, SpokenClip(line.key, line.text));
  subtitles.lines.push_back({source, std::string(line.text)});
  return source;
}

// The driving screen and the on-screen controls, shown and hidden together.
GameObject* GatherBusCanvas() {
  // A canvas that isn't found is skipped, so the group may hold two children, one or none.
  GameObject* bus = GameObject::Create("BusCanvas");
  for (std::string_view name : {"DrivingHud", "MobileControlsCanvas"}) {
    if (GameObject* canvas = GameObject::Find(name)) canvas->transform()->SetParent(bus->transform());
  }
  bus->AddComponent<HiddenAtStart>();
  return bus;
}

}  // namespace

void BuildStory(const StoryVehicles& vehicles) {
  menus::RegisterKitArt();
  auto* manager = GameObject::Create("City_Season_Dealers")->AddComponent<City_Season_Dealers>();
  M& m = *manager;

  // The coaches and the car wait for their levels; the scene's own start hands none over.
  if (GameObject* start = GameObject::Find("CityPlayerStart")) {
    // Clearing the vehicle here keeps the scene's own start from giving the player a coach before
    // a level does.
    start->GetComponent<CityPlayerStart>()->playerVehicle = nullptr;
  }
  // Vehicles and cameras are pushed in step, so one index serves both lists: coach 1 is
  // `City_Vehicle_Part[1]` and its view is `City_Camera_Part[1]`.
  for (size_t i = 0; i < vehicles.coaches.size(); ++i) {
    Park(vehicles.coaches[i]);
    m.City_Vehicle_Part.push_back(vehicles.coaches[i]);
    m.City_Camera_Part.push_back(VehicleCamera(Str("City_Camera_Part[", i, "]"), vehicles.coaches[i]));
  }
  Park(vehicles.car);
  m.CityCar = vehicles.car;
  m.CityCam = VehicleCamera("CityCam", vehicles.car);
  m.VanDoorController = AddCoachDoors(*vehicles.coaches[0], VehicleKind::CityBus, "OpenVanDoor");
  m.BusOneDoor = AddCoachDoors(*vehicles.coaches[1], VehicleKind::IntercityCoach, "CoachOne");

  // The walking player, hidden until a level starts on foot; its screen has the pause.
  const WalkingPlayer walker = BuildWalkingPlayer(Vector3(-186.0f, 0.2f, 24.0f), 0.0f);
  // Hiding the box leaves the walker's parts in place, so the pause button and camera cover can
  // still be attached below.
  walker.box->SetActive(false);
  m.CityPlayerBox = walker.box;
  m.CityPlayerSkeleton = walker.skeleton;
  RectTransform* place =
      menus::AnchoredArea("OnFootPausePlace", walker.hudRoot, {0.0f, 1.0f}, {90.0f, -90.0f}, {116.0f, 116.0f});
  Button* pause = menus::MakeButton("OnFootPauseButton", place, {}, {0.0f, 0.0f}, {116.0f, 116.0f},
                                    menus::colours::kPanelDeep, menus::type::kSmall, menus::icons::kPause);
  pause->onClick.AddCall(&m, CW_OPERATION(M, Season_One_Pause), 1);

  // Stays null when the scene has no chase rig, and that null is passed on to the walker's camera
  // cover and the levels.
  Camera* chase = nullptr;
  if (GameObject* rig = GameObject::Find("DVS_Camera")) chase = rig->GetComponent<DVS_Camera>()->actualCamera.get();
  walker.camera->gameObject()->AddComponent<ChaseCameraCover>()->chaseCamera = chase;

  m.BusCanvas = GatherBusCanvas();
  const StoryScreens screens = BuildStoryScreens(m);
  BindDrivingHudToStory(m);

  // Looked up only after the screens are built, as both this object and `screens.subtitle` are
  // used straight away.
  GameObject* hud = GameObject::Find("StoryHud");
  auto* subtitles = hud->AddComponent<StorySubtitles>();
  subtitles->subtitle = screens.subtitle;
  for (GameObject* map : BuildMinimap().overlays) m.TotalMaps.push_back(map);
  // The city's traffic runs only in the levels that switch it on.
  if (GameObject* traffic = GameObject::Find("TrafficSize")) {
    traffic->SetActive(false);
    m.TrafficSize = traffic;
  }

  m.HornEffect = Sound("HornEffect", HornClip());
  m.DoorEffect = Sound("DoorEffect", DoorClip());
  // The pump reuses the door clip, looped, so its 0.9 seconds of hiss and thud repeat until the
  // source is stopped.
  m.Fueling = Sound("Fueling", DoorClip(), true);
  m.ReturnToStation = Spoken(*subtitles, lines::kReturnToStation);
  // The pump's meter ticks every second while the fuel screen's last step is up.
  auto* meter = m.StepThreeScr->AddComponent<FinalThings>();
  // `StepThreeScr` must already be set on the manager, which is why this follows the screens.
  meter->GettingStarted = Sound("PumpTick", PumpTickClip());
  m.Cheer = Spoken(*subtitles, lines::kCrowd);

  // Runs last because the levels are wired into the manager, whose vehicles, cameras and sounds
  // are now in place.
  BuildStoryLevels({.manager = m,
                    .screens = screens,
                    .coaches = vehicles.coaches,
                    .car = vehicles.car,
                    .subtitles = *subtitles,
                    .chaseCamera = chase});
}

}  // namespace cw::content::story
