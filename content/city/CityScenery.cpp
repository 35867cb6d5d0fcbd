#include "content/city/CityScenery.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/cameras/DVS_CinematicCamera.h"
#include "game/cameras/DVS_Camera.h"
#include "game/cameras/DVS_FOVForCinematicCamera.h"

namespace cw::content::city {

Light* AddDaylight(float fogDensity) {
  GameObject* object = GameObject::Create("Sun");
  object->transform()->SetRotation(Quaternion::Euler(50.0f, -35.0f, 0.0f));
  auto* sun = object->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->color = Color(1.0f, 0.96f, 0.88f);
  sun->intensity = 1.05f;
  sun->shadows = LightShadows::Soft;

  RenderEnvironment& env = RenderSettings::current();
  env.sun = sun;
  env.skyColor = Color(0.33f, 0.55f, 0.86f);
  env.horizonColor = Color(0.76f, 0.84f, 0.92f);
  env.groundColor = Color(0.34f, 0.36f, 0.32f);
  env.ambientLight = Color(0.45f, 0.48f, 0.53f);
  env.fog = true;
  env.fogMode = FogMode::ExponentialSquared;
  env.fogColor = Color(0.74f, 0.82f, 0.90f);
  env.fogDensity = fogDensity;
  return sun;
}

GameObject* AddPlayerCamera(const Vector3& position, const Vector3& lookAt) {
  GameObject* rig = GameObject::Create("DVS_Camera");
  rig->transform()->SetPosition(position);
  rig->transform()->LookAt(lookAt);
  auto* camera = rig->AddComponent<DVS_Camera>();
  camera->SetUpRig();
  // Change Camera cycles all six views: chase, driver's seat, wheel, roadside, cinematic, top.
  camera->useTopCameraMode = true;
  if (Camera* view = camera->actualCamera.get()) {
    view->farClipPlane = 1600.0f;
    view->nearClipPlane = 0.3f;
  }

  // The cinematic view swings round to 10 m ahead of the coach's middle; its pivot stands 9 m
  // further out and 1.2 m up, so a whole 12 m coach fits its long lens, looking down a little
  // by the camera's own 8 degrees.
  GameObject* cinematicObject = GameObject::Create("DVS_CinematicCamera");
  cinematicObject->transform()->SetRotation(Quaternion::Euler(8.0f, 0.0f, 0.0f));
  auto* cinematic = cinematicObject->AddComponent<DVS_CinematicCamera>();
  cinematic->EnsurePivot();
  cinematic->pivot->transform()->SetLocalPosition(Vector3(0.0f, 1.2f, -9.0f));
  cinematic->pivot->AddComponent<DVS_FOVForCinematicCamera>()->FOV = 32.0f;
  return rig;
}

}  // namespace cw::content::city
