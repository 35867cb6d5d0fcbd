#include "content/scenes/MenuBackdrop.h"

#include <algorithm>

#include "content/city/CityGenerator.h"
#include "content/city/CityScenery.h"
#include "content/vehicle/Coaches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatching.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/flow/GarageChoice.h"
#include "game/menus/MenuBackdropCamera.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::content {
namespace {

struct ViewSetup {
  int stop;           // which bus stop of the plan
  float angle;        // degrees about y where the camera starts
  float radius;       // metres
  float height;       // metres
  float side;         // metres the view looks beside the coach (it shows left when positive)
  float sweep;        // degrees the camera sways to either side
};

// Angles are from the stop's heading (0 stands ahead of the coach, 180 behind it); the
// camera sways about them.
constexpr ViewSetup kViews[] = {
    {0, -60.0f, 16.0f, 2.2f, 0.0f, 10.0f},    // splash: the coach in the middle, under the name
    {0, 138.0f, 26.0f, 4.5f, 12.0f, 12.0f},   // home: the coach at the left, beside the buttons
    {1, 150.0f, 26.0f, 5.0f, -12.0f, 10.0f},  // mode
    {2, 170.0f, 28.0f, 6.0f, 12.0f, 10.0f},   // levels
};

// Takes every component that is not a transform, a mesh filter or a mesh renderer off
// `object` and its children: the city keeps its looks and leaves the physics world empty.
void KeepLooksOnly(GameObject* object) {
  if (auto* controller = object->GetComponent<DVS_CarControllerV4>()) Object::DestroyImmediate(controller);
  for (Component* component : object->GetComponentsInChildren<Component>(true)) {
    if (dynamic_cast<Transform*>(component) || dynamic_cast<MeshFilter*>(component) ||
        dynamic_cast<MeshRenderer*>(component)) {
      continue;
    }
    Object::DestroyImmediate(component);
  }
}

// An evening over the city: a low warm sun, a sky fading to orange at the horizon and fog of
// the same colour, softer shadows left off (the backdrop is kept cheap).
void EveningLight() {
  Light* sun = city::AddDaylight(0.0022f);
  sun->transform()->SetRotation(Quaternion::Euler(16.0f, -58.0f, 0.0f));
  sun->color = Color(1.0f, 0.80f, 0.58f);
  sun->intensity = 1.3f;
  sun->shadows = LightShadows::None;
  RenderEnvironment& env = RenderSettings::current();
  env.skyColor = Color(0.22f, 0.34f, 0.62f);
  env.horizonColor = Color(0.98f, 0.70f, 0.50f);
  env.ambientLight = Color(0.52f, 0.52f, 0.58f);
  env.fogColor = Color(0.85f, 0.66f, 0.56f);
}

}  // namespace

void BuildMenuBackdrop(BackdropView which) {
  const ViewSetup& view = kViews[static_cast<int>(which)];
  const city::CityObjects built = city::BuildCity();
  // Only colliders and bodies go: the terrain and the static batches draw as in a drive.
  for (Component* component : built.root->GetComponentsInChildren<Component>(true)) {
    if (dynamic_cast<Collider*>(component) || dynamic_cast<Rigidbody*>(component)) Object::DestroyImmediate(component);
  }
  EveningLight();

  const city::CityPlan& plan = city::Plan();
  const city::CityPose stop = plan.busStops[static_cast<size_t>(view.stop) % plan.busStops.size()];
  // The coach chosen in the garage; one not owned (or outside the roster) shows as coach 0.
  const int stored = PlayerPrefs::GetInt(keys::CityCoach_Profile);
  const int chosen = flow::IsCoachOwned(stored) ? stored : 0;
  GameObject* coach = Instantiate(GarageCoachTemplate(chosen), stop.position, stop.rotation());
  coach->SetName("BackdropCoach");
  KeepLooksOnly(coach);
  // It never moves: its body, wheels and glass merge into a draw or two per material.
  StaticBatchingUtility::Combine(coach);

  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 50.0f;
  camera->farClipPlane = 700.0f;
  auto* orbit = eye->AddComponent<MenuBackdropCamera>();
  orbit->focus = stop.position;
  orbit->angle = view.angle + stop.yaw;
  orbit->radius = view.radius;
  orbit->height = view.height;
  orbit->sideOffset = view.side;
  orbit->sweep = view.sweep;
}

}  // namespace cw::content
