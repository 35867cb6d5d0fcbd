#include "content/story/StoryLevels.h"

#include <string>
#include <vector>

#include "content/scenes/Minimap.h"
#include "content/story/ChaseCameraCover.h"
#include "content/story/StoryCanvas.h"
#include "content/story/StoryLines.h"
#include "content/story/StoryPeople.h"
#include "content/story/StorySpeech.h"
#include "content/story/StorySubtitles.h"
#include "content/story/StoryViewCamera.h"
#include "content/vehicle/Coaches.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/services/MinimapMarker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ai/DVS_AICarController.h"
#include "game/ai/DVS_AIWaypointsContainer.h"
#include "game/ai/DVS_Waypoint.h"
#include "game/menus/MenuWidgets.h"
#include "game/story/AddonCam.h"
#include "game/story/Available.h"
#include "game/story/CamPro.h"
#include "game/story/City_Season_DealTime.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/ClosurePro.h"
#include "game/story/CutScene_SpaceOne.h"
#include "game/story/DrivePlayerVeh.h"
#include "game/story/EnterCoach.h"
#include "game/story/FinalStop.h"
#include "game/story/FuelRide.h"
#include "game/story/GooFF.h"
#include "game/story/GrabStop.h"
#include "game/story/GuideRide.h"
#include "game/story/HideSample.h"
#include "game/story/ItemsVanish.h"
#include "game/story/OffElements.h"
#include "game/story/ParkCar.h"
#include "game/story/SpecialEnter.h"
#include "game/story/StationBack.h"
#include "game/story/TaskGuide.h"
#include "game/story/VanPickUp.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::content::story {
namespace {

using city::CityPose;

// ---------------------------------------------------------------- the city's measures (m)

constexpr float Road(int i) { return -250.0f + 100.0f * static_cast<float>(i); }
constexpr float kLane = 2.0f;        // lane centre from the road's centre line
constexpr float kLaneToKerb = 3.0f;  // lane centre to the kerb
constexpr float kBayToKerb = 1.75f;  // a bus bay's middle to its kerb
constexpr float kSidewalkY = 0.15f;

// A lane pose: heading north (0), east (90), south (180) or west (-90) on road `road`, at
// `along` metres on the crossing axis. Right-hand traffic.
CityPose NorthOn(int road, float z) { return {Vector3(Road(road) + kLane, 0.0f, z), 0.0f}; }
CityPose SouthOn(int road, float z) { return {Vector3(Road(road) - kLane, 0.0f, z), 180.0f}; }
CityPose EastOn(int road, float x) { return {Vector3(x, 0.0f, Road(road) - kLane), 90.0f}; }
CityPose WestOn(int road, float x) { return {Vector3(x, 0.0f, Road(road) + kLane), -90.0f}; }

// A point in a pose's frame: x to its right, z ahead.
Vector3 At(const CityPose& pose, float right, float y, float ahead) {
  return pose.position + pose.rotation() * Vector3(right, y, ahead);
}

// Where the front door of a story coach is, ahead of its middle.
float DoorAhead(const GameObject* coach) {
  const int kind = coach && coach->name() == "City_Vehicle_Part[1]" ? 1 : 0;
  return FiguresOf(static_cast<VehicleKind>(kind)).lengthM * 0.5f - 1.4f;
}

// The on-foot start beside a coach: on the sidewalk 2 m past the kerb, level with its middle
// door, facing the road.
Vector3 OnFootBeside(const CityPose& coach) { return At(coach, 5.0f, 0.2f, 4.0f); }

// ---------------------------------------------------------------- building blocks

GameObject* Pose(std::string_view name, Transform* parent, const CityPose& pose, float y = 0.0f) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetPositionAndRotation(pose.position + Vector3(0.0f, y, 0.0f), pose.rotation());
  return object;
}

// A trigger volume of `size` standing on the ground at `pose`.
GameObject* Volume(std::string_view name, Transform* parent, const CityPose& pose, const Vector3& size) {
  GameObject* object = Pose(name, parent, pose);
  auto* box = object->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  box->center = Vector3(0.0f, size.y * 0.5f, 0.0f);
  return object;
}

// A still camera looking from `from` at `at`, drawn instead of the chase camera.
GameObject* View(const LevelKit& kit, std::string_view name, Transform* parent, const Vector3& from, const Vector3& at,
                 bool shown) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetPosition(from);
  object->transform()->LookAt(at);
  Camera* camera = object->AddComponent<Camera>();
  camera->depth = 3.0f;
  camera->farClipPlane = 1600.0f;
  object->AddComponent<ChaseCameraCover>()->chaseCamera = kit.chaseCamera;
  object->SetActive(shown);
  return object;
}

AudioSource* Voice(const LevelKit& kit, GameObject* parent, const Line& line) {
  GameObject* object = GameObject::Create(line.key, parent->transform());
  auto* source = object->AddComponent<AudioSource>();
  source->clip = SpokenClip(line.key, line.text);
  source->playOnAwake = false;
  source->spatialBlend = 0.0f;
  kit.subtitles.lines.push_back({source, std::string(line.text)});
  return source;
}

struct Mission {
  const LevelKit& kit;
  int level;
  GameObject* root;
  Transform* t() const { return root->transform(); }
  GameObject* coach() const { return kit.coaches[level == 3 || level == 4 || level == 5 || level == 9 ? 1 : 0]; }
};

// The coach's boarding trigger beside its front door, on the kerb side.
template <class Enter>
Enter* BoardingTrigger(const Mission& m, const CityPose& start) {
  // Clear of the coach's body (which is tagged "Player" too), reaching onto the kerb.
  const CityPose door{At(start, 2.25f, 0.0f, DoorAhead(m.coach())), start.yaw};
  GameObject* object = Volume(Enter::StaticClassName(), m.t(), door, {1.6f, 2.2f, 2.6f});
  return object->template AddComponent<Enter>();
}

// A stop: the coach coming along the lane enters the trigger before it, is snapped to the
// bay and held; its passengers walk from the sidewalk into the coach's door (`boarding`) or
// from the door out onto the sidewalk. `kerb` is the bay's middle to the kerb.
struct StopPlan {
  std::string_view name;
  CityPose bay;              // where the coach stands, heading along the road
  float kerb = kBayToKerb;   // bay middle to the kerb
  float laneRight = -4.75f;  // the lane's centre, right of the bay's middle
  int passengers = 0;
  bool boarding = true;
};

VanPickUp* BuildStop(const Mission& m, Transform* parent, const StopPlan& plan) {
  const float door = DoorAhead(m.coach());
  const CityPose approach{At(plan.bay, plan.laneRight, 0.0f, -16.0f), plan.bay.yaw};
  GameObject* object = Volume("VanPickUp", parent, approach, {4.5f, 3.0f, 7.0f});
  auto* stop = object->AddComponent<VanPickUp>();
  AddMinimapMarker(*object, kStopIcon);
  stop->PosManager = Pose("PosManager", object->transform(), plan.bay);
  const Color coats[] = {
      {0.7f, 0.2f, 0.2f}, {0.2f, 0.4f, 0.7f}, {0.85f, 0.65f, 0.2f}, {0.3f, 0.6f, 0.3f}, {0.55f, 0.3f, 0.6f}};
  for (int i = 0; i < plan.passengers; ++i) {
    const float fi = static_cast<float>(i);
    const Vector3 kerbside = At(plan.bay, plan.kerb + 0.7f, kSidewalkY, door);
    const Vector3 doorway = At(plan.bay, 0.2f, kSidewalkY, door - 0.3f);
    std::vector<Vector3> path;
    if (plan.boarding) {
      const Vector3 waiting =
          At(plan.bay, plan.kerb + 1.4f + 0.3f * static_cast<float>(i % 2), kSidewalkY, door - 1.6f - 1.1f * fi);
      path = {waiting, kerbside, doorway};
    } else {
      // Seated along the aisle; out through the door to the sidewalk.
      const Vector3 seat = At(plan.bay, -0.3f, kSidewalkY, door - 1.5f - 1.0f * fi);
      path = {seat, doorway, kerbside, At(plan.bay, plan.kerb + 2.6f, kSidewalkY, door - 1.6f)};
    }
    // One after another through the door: each starts a little further back and takes longer.
    GameObject* passenger =
        BuildPassenger(Str("Passenger[", i, "]"), object->transform(), path, 3.0f + 1.5f * fi, coats[i % 5]);
    stop->PassengerStanding.push_back(passenger);
  }
  // A view of the doorway from the sidewalk while the coach stands in the bay; it goes with
  // the stop's object once everyone is through.
  auto* view = object->AddComponent<AddonCam>();
  view->TheAddonView =
      View(m.kit, "TheAddonView", object->transform(), At(plan.bay, plan.kerb + 2.2f, 2.3f, door + 9.0f),
           At(plan.bay, 1.0f, 1.0f, door - 2.0f), false);
  if (plan.boarding) {
    GameObject* inside = Volume("ItemsVanish", object->transform(),
                                {At(plan.bay, 0.3f, 0.0f, door - 0.3f), plan.bay.yaw}, {1.3f, 2.2f, 1.6f});
    inside->AddComponent<ItemsVanish>();
  } else {
    GameObject* out =
        Volume("ClosurePro", object->transform(),
               {At(plan.bay, plan.kerb + 2.6f, kSidewalkY, door - 1.6f), plan.bay.yaw}, {2.6f, 2.2f, 9.0f});
    out->AddComponent<ClosurePro>();
  }
  return stop;
}

// A pick-up and its drop-off, chained: boarding completes, the pick-up hides and the drop-off
// shows.
struct Chain {
  GameObject* pick;
  GameObject* drop;
};

Chain PickUpAndDrop(const Mission& m, StopPlan pickup, StopPlan dropoff) {
  GameObject* pick = GameObject::Create(Str(pickup.name), m.t());
  GameObject* drop = GameObject::Create(Str(dropoff.name), m.t());
  pickup.boarding = true;
  dropoff.boarding = false;
  VanPickUp* in = BuildStop(m, pick->transform(), pickup);
  BuildStop(m, drop->transform(), dropoff);
  in->ThePickPost = pick;
  in->TheDesPost = drop;
  pick->SetActive(false);
  drop->SetActive(false);
  return {pick, drop};
}

GameObject* Start(const Mission& m, const CityPose& pose) {
  return Pose(Str("City_MissionStarter_Part[", m.level, "]"), m.t()->parent(), pose);
}
GameObject* Foot(const Mission& m, const Vector3& at, float yaw) {
  return Pose(Str("CityPlayerPos[", m.level, "]"), m.t()->parent(), {at, yaw});
}

City_Season_DealTime* Clock(const Mission& m) {
  auto* clock = GameObject::Create("City_Season_DealTime", m.t())->AddComponent<City_Season_DealTime>();
  clock->TimeBoxOne = m.kit.screens.timeBox;
  clock->City_TimeContainer = m.kit.screens.timeText;
  return clock;
}

// A guide: a view of the level's start while the line is spoken; the walking player follows.
void Guide(const Mission& m, const CityPose& start, const Line& line, bool voiced) {
  GameObject* view = View(m.kit, voiced ? "CurrentGuide" : "TheOne", m.t(), At(start, 9.0f, 4.0f, 16.0f),
                          At(start, 0.0f, 1.5f, 0.0f), true);
  if (voiced) {
    auto* guide = GameObject::Create("GuideRide", m.t())->AddComponent<GuideRide>();
    guide->CurrentGuide = view;
    guide->Notes = Voice(m.kit, m.root, line);
  } else {
    auto* guide = GameObject::Create("TaskGuide", m.t())->AddComponent<TaskGuide>();
    guide->TheOne = view;
    Voice(m.kit, view, line)->playOnAwake = true;
  }
}

// A line of instruction at the top of the screen, on a canvas of its own under `owner`,
// hidden until something shows it.
GameObject* Instruction(GameObject* owner, std::string_view text) {
  Canvas* canvas = Canvas::Create("InstructionCanvas", 57, owner->transform());
  if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) {
    scaler->screenMatchMode = ScreenMatchMode::Expand;
  }
  RectTransform* card = menus::AnchoredArea("TheInstructions", canvas->rectTransform(), {0.5f, 1.0f}, {0.0f, -330.0f},
                                            {1100.0f, 90.0f});
  menus::Card("Card", card, {0.0f, 0.0f}, {1100.0f, 90.0f}, menus::colours::kPanelDeep);
  menus::Label("Text", card, text, menus::type::kBody, {0.0f, 0.0f}, {1060.0f, 70.0f});
  card->gameObject()->SetActive(false);
  return card->gameObject();
}

// The phone call's card, on a canvas of its own under the cut-scene.
void CallCard(GameObject* scene) {
  Canvas* canvas = Canvas::Create("CallCanvas", 58, scene->transform());
  if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) {
    scaler->screenMatchMode = ScreenMatchMode::Expand;
  }
  RectTransform* card = menus::Area("CallCard", canvas->rectTransform(), {0.0f, 60.0f}, {820.0f, 220.0f});
  menus::Card("Card", card, {0.0f, 0.0f}, {820.0f, 220.0f}, menus::colours::kPanelDeep);
  menus::Title("Caller", card, "DEPOT CALLING", menus::type::kHeading, {0.0f, 40.0f}, {760.0f, 80.0f},
               menus::colours::kAccent);
  menus::Label("Text", card, "Your first day on the road", menus::type::kBody, {0.0f, -50.0f}, {760.0f, 60.0f});
}

// ---------------------------------------------------------------- the levels

// 0: the phone call, a walk to the small car in the depot yard, a drive out of the gate and
// north to the parking bay by the kerb.
void Level0(const Mission& m) {
  const CityPose car = LevelStartOf(0);
  Start(m, car);
  Foot(m, Vector3(-190.0f, 0.2f, 24.5f), 0.0f);
  // The call: a view of the yard and the caller's card, both gone when the call ends.
  GameObject* scene = GameObject::Create("Cutsceneelement", m.t());
  View(m.kit, "CallView", scene->transform(), Vector3(-200.0f, 6.0f, 16.0f), Vector3(-190.0f, 1.0f, 30.0f), true);
  CallCard(scene);
  auto* call = GameObject::Create("CutScene_SpaceOne", m.t())->AddComponent<CutScene_SpaceOne>();
  call->TerminalCall = Voice(m.kit, m.root, lines::kTerminalCall);
  call->PlayerResponse = Voice(m.kit, m.root, lines::kPlayerResponse);
  call->Cutsceneelement = scene;
  call->AfterPoint = GameObject::Create("AfterPoint", m.t());
  call->AfterPoint->SetActive(false);

  GameObject* park = Volume("ParkCar", m.t(), NorthOn(1, 70.0f), {4.0f, 3.0f, 6.0f});
  park->AddComponent<ParkCar>();
  AddMinimapMarker(*park, kGoalIcon);
  // Once the car is reached, the way to the bay shows a moment later.
  park->AddComponent<GooFF>()->TheInstructions = Instruction(park, "Out of the gate, left, and into the bay up the road.");
  park->SetActive(false);
  // Beside the car's kerb-side door, clear of the car (tagged "Player" itself).
  auto* reach = Volume("DrivePlayerVeh", m.t(), {At(car, 1.75f, 0.0f, 0.0f), car.yaw}, {1.2f, 2.2f, 2.4f})
                    ->AddComponent<DrivePlayerVeh>();
  reach->Des = park;
}

// 1 and 7: on foot beside the coach, board, pick up, drop off. 1 picks up three on the
// avenue west of the park; 7 one on the southern ring road.
Chain LevelPickUp(const Mission& m, const CityPose& start, const StopPlan& pickup, const StopPlan& dropoff) {
  Start(m, start);
  Foot(m, OnFootBeside(start), start.yaw - 90.0f);
  const Chain chain = PickUpAndDrop(m, pickup, dropoff);
  BoardingTrigger<EnterCoach>(m, start)->OtherDes = chain.pick;
  return chain;
}

void Level1(const Mission& m) {
  LevelPickUp(m, LevelStartOf(1),
              {.name = "PickUpStop", .bay = {Vector3(-43.25f, 0.0f, 85.66876f), 0.0f}, .passengers = 3},
              {.name = "DropOffStop", .bay = {Vector3(-43.25f, 0.0f, 210.93181f), 0.0f}, .passengers = 3});
}

// 2: a camera show over the crowd at the start, then as level 1 on the avenue east of the
// fuel station, dropping at the kerb further north.
void Level2(const Mission& m) {
  const CityPose start = LevelStartOf(2);
  LevelPickUp(
      m, start, {.name = "PickUpStop", .bay = {Vector3(156.75f, 0.0f, -84.58739f), 0.0f}, .passengers = 3},
      {.name = "DropOffStop", .bay = NorthOn(4, 75.0f), .kerb = kLaneToKerb, .laneRight = 0.0f, .passengers = 3});
  auto* show = GameObject::Create("CamPro", m.t())->AddComponent<CamPro>();
  // The views and the crowd go together when the show ends.
  show->Theone = GameObject::Create("Theone", m.t());
  const Vector3 centre = At(start, 0.0f, 1.5f, 6.0f);
  const Vector3 corners[] = {At(start, 14.0f, 6.0f, 20.0f), At(start, -12.0f, 9.0f, 14.0f),
                             At(start, -10.0f, 4.0f, -14.0f), At(start, 12.0f, 12.0f, -10.0f)};
  for (int i = 0; i < 4; ++i) {
    show->ProSides.push_back(
        View(m.kit, Str("ProSides[", i, "]"), show->Theone->transform(), corners[i], centre, false));
  }
  show->CrowdSound = Voice(m.kit, m.root, lines::kCrowd);
  show->Theother = GameObject::Create("Theother", m.t());
  show->Theother->SetActive(false);
  // The crowd: the passengers of the day, standing on the sidewalk by the coach.
  for (int i = 0; i < 6; ++i) {
    const Vector3 at =
        At(start, 4.6f + 0.7f * static_cast<float>(i % 2), kSidewalkY, -3.0f + 2.0f * static_cast<float>(i));
    BuildPassenger(Str("Crowd[", i, "]"), show->Theone->transform(), {at, at + Vector3(-1.0f, 0.0f, 0.0f)}, 5.0f,
                   {0.4f + 0.1f * static_cast<float>(i), 0.35f, 0.5f});
  }
}

// 3: the intercity coach picks five up on the western avenue against the clock; an
// inspector on the way stops it; the five are dropped at the kerb by the depot block.
void Level3(const Mission& m) {
  const CityPose start = LevelStartOf(3);
  const Chain chain = LevelPickUp(
      m, start, {.name = "PickUpStop", .bay = {Vector3(-143.25f, 0.0f, -189.84004f), 0.0f}, .passengers = 5},
      {.name = "DropOffStop", .bay = NorthOn(1, -70.0f), .kerb = kLaneToKerb, .laneRight = 0.0f, .passengers = 5});
  Clock(m);
  GameObject* inspector = Volume("Available", chain.drop->transform(), NorthOn(1, -140.0f), {4.5f, 3.0f, 12.0f});
  inspector->AddComponent<Available>()->TheRole = m.kit.screens.roleNotice;
}

// 4: a guide shows the coach; the player boards it with a view of the door, and brings it
// back to the depot.
void Level4(const Mission& m) {
  const CityPose start = LevelStartOf(4);
  Start(m, start);
  Foot(m, OnFootBeside(start), start.yaw - 90.0f);
  Guide(m, start, lines::kGuideDepot, false);
  GameObject* station = GameObject::Create("Station", m.t());
  station->SetActive(false);
  auto* back = Volume("StationBack", station->transform(), {Vector3(-172.0f, 0.0f, 0.0f), 90.0f}, {14.0f, 3.0f, 22.0f})
                   ->AddComponent<StationBack>();
  back->PosManager = Pose("PosManager", back->transform(), {Vector3(-190.0f, 0.0f, 20.0f), 90.0f});
  // Its marker shows a second after the station appears.
  AddMinimapMarker(*back->gameObject(), kGoalIcon)->SetEnabled(false);
  // A point on the way home: passing it turns the map in use to the corner map's index, takes
  // the corner map and the point's own marker away.
  GameObject* sample = Volume("HideSample", station->transform(), SouthOn(1, 60.0f), {4.5f, 3.0f, 12.0f});
  sample->AddComponent<HideSample>();
  AddMinimapMarker(*sample, kStopIcon);
  auto* enter = BoardingTrigger<SpecialEnter>(m, start);
  enter->OtherDes = station;
  enter->TheAddedCamera = View(m.kit, "TheAddedCamera", m.t(), At(start, 7.0f, 3.0f, DoorAhead(m.coach()) + 6.0f),
                               At(start, 1.2f, 1.4f, DoorAhead(m.coach())), false);
}

// 5: the station's call: walk to the coach and take it to the fuel station's pumps.
void Level5(const Mission& m) {
  const CityPose start = LevelStartOf(5);
  Start(m, start);
  Foot(m, OnFootBeside(start), start.yaw - 90.0f);
  GameObject* fuel = GameObject::Create("FuelStation", m.t());
  fuel->SetActive(false);
  auto* ride = Volume("FuelRide", fuel->transform(), WestOn(2, 100.0f), {5.0f, 3.0f, 30.0f})->AddComponent<FuelRide>();
  ride->PosManager = Pose("PosManager", ride->transform(), {Vector3(93.0f, 0.0f, -23.0f), 90.0f});
  AddMinimapMarker(*ride->gameObject(), kFuelIcon);
  BoardingTrigger<EnterCoach>(m, start)->OtherDes = fuel;
}

// 6: a spoken guide, then one passenger against the clock on the avenue by the fuel
// station; a marker on the way stops the clock.
void Level6(const Mission& m) {
  const CityPose start = LevelStartOf(6);
  Start(m, start);
  Foot(m, OnFootBeside(start), start.yaw - 90.0f);
  Guide(m, start, lines::kGuideClock, true);
  const Chain chain = PickUpAndDrop(
      m, {.name = "PickUpStop", .bay = NorthOn(3, -80.0f), .kerb = kLaneToKerb, .laneRight = 0.0f, .passengers = 1},
      {.name = "DropOffStop", .bay = NorthOn(3, 30.0f), .kerb = kLaneToKerb, .laneRight = 0.0f, .passengers = 1});
  BoardingTrigger<EnterCoach>(m, start)->OtherDes = chain.pick;
  Clock(m);
  GameObject* marker = Volume("OffElements", chain.drop->transform(), NorthOn(3, -20.0f), {4.5f, 3.0f, 12.0f});
  marker->AddComponent<OffElements>();
  AddMinimapMarker(*marker, kGoalIcon)->SetEnabled(false);  // shown with the map
}

void Level7(const Mission& m) {
  LevelPickUp(
      m, LevelStartOf(7), {.name = "PickUpStop", .bay = {Vector3(3.2663174f, 0.0f, -243.25f), -90.0f}, .passengers = 1},
      {.name = "DropOffStop", .bay = WestOn(0, -40.0f), .kerb = kLaneToKerb, .laneRight = 0.0f, .passengers = 1});
}

// 8 and 9: a race on a closed straight: the coach against an AI coach in the other lane,
// held through the countdown; the first at the final stop decides.
void LevelRace(const Mission& m, const CityPose& start, const CityPose& rival, const CityPose& finish, float rivalKmh) {
  Start(m, start);
  Foot(m, start.position, start.yaw);
  GameObject* ai = Instantiate(GarageCoachTemplate(2), rival.position, rival.rotation());
  ai->SetName("AIRacer");
  ai->SetTag("AI");
  ai->transform()->SetParent(m.t());
  if (auto* controller = ai->GetComponent<DVS_CarControllerV4>()) {
    controller->canControl = true;  // driven by its AI driver, not the player's input
    controller->RunEngineAtAwake = true;
  }
  // Its route: along its own lane to the line and a little past it, where it stops.
  GameObject* route = GameObject::Create("RaceRoute", m.t());
  const float length = Vector3::Distance(rival.position, finish.position);
  for (int i = 1; i <= 3; ++i) {
    const float ahead = length * static_cast<float>(i) / 3.0f + (i == 3 ? 20.0f : 0.0f);
    auto* point = Pose(Str("RaceWaypoint[", i, "]"), route->transform(), {At(rival, 0.0f, 0.0f, ahead), rival.yaw})
                      ->AddComponent<DVS_Waypoint>();
    point->radius = 6.0f;
    point->targetSpeed = i == 3 ? 0.0f : rivalKmh;
  }
  auto* racer = ai->AddComponent<DVS_AICarController>();
  racer->waypointsContainer = route->AddComponent<DVS_AIWaypointsContainer>();
  racer->limitSpeed = true;
  racer->maximumSpeed = rivalKmh;
  racer->stopAfterLap = true;
  racer->stopLap = 1;
  auto* grab = GameObject::Create("GrabStop", m.t())->AddComponent<GrabStop>();
  grab->countdownText = m.kit.screens.countdownText;
  grab->AllCars = {m.coach(), ai};
  GameObject* line = Volume("FinalStop", m.t(), finish, {10.0f, 4.0f, 4.0f});
  line->AddComponent<FinalStop>();
  AddMinimapMarker(*line, kGoalIcon);
  Voice(m.kit, m.root, lines::kRaceStart)->playOnAwake = true;
}

void Level8(const Mission& m) {
  const CityPose rival{Vector3(Road(2) - kLane, 0.0f, -100.0f), 0.0f};
  LevelRace(m, LevelStartOf(8), rival, {Vector3(Road(2), 0.0f, 190.0f), 0.0f}, 38.0f);
}
void Level9(const Mission& m) {
  const CityPose rival{Vector3(-200.0f, 0.0f, Road(4) + kLane), 90.0f};
  LevelRace(m, LevelStartOf(9), rival, {Vector3(130.0f, 0.0f, Road(4)), 90.0f}, 40.0f);
}

}  // namespace

CityPose LevelStartOf(int level) {
  switch (level) {
    case 0: return {Vector3(-190.0f, 0.0f, 30.0f), 90.0f};  // the small car in the depot yard
    case 1: return NorthOn(2, 20.0f);
    case 2: return NorthOn(4, -135.0f);
    case 3: return NorthOn(1, -238.0f);
    case 4: return SouthOn(1, 120.0f);
    case 5: return WestOn(2, 140.0f);
    case 6: return NorthOn(3, -132.0f);
    case 7: return WestOn(0, 40.0f);
    case 8: return NorthOn(2, -100.0f);
    case 9: return EastOn(4, -200.0f);
    default: return {Vector3(-190.0f, 0.0f, -10.0f), 90.0f};  // no level: the depot
  }
}

void BuildStoryLevels(const LevelKit& kit) {
  City_Season_Dealers& manager = kit.manager;
  GameObject* missions = GameObject::Create("City_Missions");
  void (*const levels[])(const Mission&) = {Level0, Level1, Level2, Level3, Level4,
                                            Level5, Level6, Level7, Level8, Level9};
  for (int level = 0; level < 10; ++level) {
    GameObject* root = GameObject::Create(Str("City_Missions_Part[", level, "]"), missions->transform());
    root->SetActive(false);
    const Mission mission{kit, level, root};
    levels[level](mission);
    manager.City_Missions_Part.push_back(root);
  }
  for (int level = 0; level < 10; ++level) {
    manager.City_MissionStarter_Part.push_back(GameObject::Find(Str("City_MissionStarter_Part[", level, "]")));
    manager.CityPlayerPos.push_back(GameObject::Find(Str("CityPlayerPos[", level, "]")));
    manager.Lane.push_back(Voice(kit, missions, lines::kLane[static_cast<size_t>(level)]));
  }
}

}  // namespace cw::content::story
