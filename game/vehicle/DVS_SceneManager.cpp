/*
 * Keeps the scene's lists of vehicles, recorders and terrains, and tracks which vehicle, camera
 * and dashboard belong to the player. Spawn and destroy events add and remove vehicles, and a
 * spawn can also make its vehicle the player's; the next Update notices the change and raises
 * onVehicleChanged. Cameras, dashboards and recorders are worked through the functions in links(),
 * and a function that is not set simply turns its feature off. Awake applies the settings,
 * OnEnable subscribes, and Start launches the coroutine that fills the terrain records.
 */
#include "game/vehicle/DVS_SceneManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_Settings.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_SceneManager);

void DVS_SceneManager::TerrainRecord::SetAlphamaps(int width, int height, std::vector<float> weights) {
  alphamapWidth = width;
  alphamapHeight = height;
  const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Layers are the weights per cell: a 2 by 2 map with 12 weights has 3 layers. The division is
  // done in whole numbers before the cast, and an empty map gives 0 instead of dividing by zero.
  // It must come before the move below, which takes the weights away.
  layerCount = cells > 0 ? static_cast<float>(weights.size() / cells) : 0.0f;
  alphamaps = std::move(weights);
}

void DVS_SceneManager::TerrainRecord::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, terrain);
  CW_FIELD(v, terrainData);
  CW_FIELD(v, physicMaterial);
  CW_FIELD(v, position);
  CW_FIELD(v, size);
  CW_FIELD(v, alphamapWidth);
  CW_FIELD(v, alphamapHeight);
  // The weights themselves are not visited; InitializeTerrains fills them again from the terrain
  // data.
  CW_FIELD(v, layerCount);
}

DVS_SceneManager::Links& DVS_SceneManager::links() {
  // Built on the first call, so parts that fill the table during static initialization find it
  // ready whatever order they run in.
  static Links table;
  return table;
}

namespace {
// Terrains may still be loading their data when the scene starts: wait a step each side.
Coroutine TerrainSetUp(DVS_SceneManager* manager) {
  co_await WaitForFixedUpdate{};
  // This is a snapshot that replaces the previous list; a terrain activated later is not picked up
  // by this coroutine.
  manager->allTerrains.assign(Terrain::activeTerrains().begin(), Terrain::activeTerrains().end());
  co_await WaitForFixedUpdate{};
  manager->InitializeTerrains();
}

// The component a handle names, for the linked parts, whose classes this library never sees.
Component* Named(const PtrBase& handle) { return static_cast<Component*>(handle.object()); }
}  // namespace

// A destroyed vehicle's recorder goes a step later, once the vehicle is surely gone.
Coroutine DVS_SceneManager::RecorderRefresh(DVS_SceneManager* manager) {
  co_await WaitForFixedUpdate{};
  manager->RefreshRecorders();
  co_await WaitForFixedUpdate{};
}

void DVS_SceneManager::StartRecorderRefresh() {
  // Without recorders linked in there is nothing to refresh.
  if (links().recordersBelow && gameObject()->activeInHierarchy()) StartCoroutine(RecorderRefresh(this));
}

// ---------------------------------------------------------------- lifecycle

void DVS_SceneManager::Awake() {
  Announce(this);
  const DVS_Settings* settings = GetSettings();
  if (settings) {
    if (settings->overrideFixedTimeStep) Time::SetFixedDeltaTime(settings->fixedTimeStep);
    if (settings->overrideFPS) Application::SetTargetFrameRate(settings->maxFPS);
    if (settings->useTelemetry && settings->DVSTelemetry) {
      Instantiate(settings->DVSTelemetry.get(), Vector3::zero, Quaternion::identity);
    }
  }
  if (links().findDashboard) activePlayerCanvas.Reset(links().findDashboard());
  // Remembered so that OnSlowMotion(false) returns to the scale the scene began with, which need
  // not be 1.
  startTimeScale = Time::timeScale();
  if (settings && settings->lockAndUnlockCursor && links().lockCursor) links().lockCursor();
}

const EventLink<DVS_SceneManager> DVS_SceneManager::kHeardEvents[] = {
    Hear<DVS_CarControllerV4::onDVSPlayerSpawned, &DVS_SceneManager::OnPlayerSpawned>,
    Hear<DVS_CarControllerV4::onDVSPlayerDestroyed, &DVS_SceneManager::OnPlayerDestroyed>,
};

// Subscribed while enabled (not only once at creation), so a manager switched off and on
// again keeps collecting vehicles.
void DVS_SceneManager::OnEnable() {
  // A second subscription would make the handlers run twice for one event, so the flag keeps
  // enabling and disabling strictly paired.
  if (subscribed) return;
  subscribed = true;
  LinkEvents(kHeardEvents, *this, true);
  // Linked parts connect their own events here: the same function is called with true to subscribe
  // and with false in OnDisable to unsubscribe.
  for (Links::EventLink link : links().eventLinks) link(*this, true);
}

void DVS_SceneManager::OnDisable() {
  if (!subscribed) return;
  subscribed = false;
  LinkEvents(kHeardEvents, *this, false);
  for (Links::EventLink link : links().eventLinks) link(*this, false);
}

void DVS_SceneManager::Start() { StartCoroutine(TerrainSetUp(this)); }

void DVS_SceneManager::Update() {
  // Raised only for a change to an existing vehicle. Going from A to none raises nothing, but the
  // empty value is still remembered below, so coming back to A later raises it again.
  if (activePlayerVehicle && activePlayerVehicle.get() != lastActivePlayerVehicle.get()) onVehicleChanged.Invoke();
  lastActivePlayerVehicle = activePlayerVehicle;

  const Links& l = links();
  if (disableUIWhenNoPlayerVehicle && activePlayerCanvas && l.dashboardShow) {
    const DVS_CarControllerV4* vehicle = activePlayerVehicle.get();
    // A vehicle that exists but cannot be controlled, is inactive or is disabled hides the
    // dashboard just as having no vehicle does.
    const bool controllable =
        vehicle && vehicle->canControl && vehicle->gameObject()->activeInHierarchy() && vehicle->enabled();
    l.dashboardShow(*Named(activePlayerCanvas), controllable);
  }

  // When there is no main camera at the moment, the last one found is kept.
  if (Camera* main = Camera::main()) activeMainCamera = main;

  // Record, Play and Stop go to the whole list, so the first recorder's mode stands for all of
  // them. If that recorder is gone, recordMode keeps its last value.
  if (useRecord && !allRecorders.empty() && allRecorders.front() && l.recorderMode) {
    recordMode = l.recorderMode(*Named(allRecorders.front()));
  }
}

// ---------------------------------------------------------------- player vehicle

void DVS_SceneManager::RegisterPlayer(DVS_CarControllerV4* vehicle) {
  activePlayerVehicle = vehicle;
  // Null only clears the reference; DeRegisterPlayer also takes control away from the vehicle and
  // releases the camera.
  if (!vehicle) return;
  const Links& l = links();
  if (activePlayerCamera && l.cameraSetTarget) l.cameraSetTarget(*Named(activePlayerCamera), *vehicle);
  if (loadCustomizationAtFirst && l.loadCustomization) l.loadCustomization(*vehicle);
}

void DVS_SceneManager::RegisterPlayer(DVS_CarControllerV4* vehicle, bool canControl) {
  if (vehicle) vehicle->canControl = canControl;
  RegisterPlayer(vehicle);
}

void DVS_SceneManager::RegisterPlayer(DVS_CarControllerV4* vehicle, bool canControl, bool engineState) {
  // Control and engine are set before the common registration, so the camera and customization
  // functions meet the vehicle in its requested state.
  if (vehicle) {
    vehicle->canControl = canControl;
    vehicle->SetEngine(engineState);
  }
  RegisterPlayer(vehicle);
}

void DVS_SceneManager::DeRegisterPlayer() {
  if (!activePlayerVehicle) return;
  // Control has to be taken away while the reference is still held, as the next line drops it.
  activePlayerVehicle->canControl = false;
  activePlayerVehicle = nullptr;
  if (activePlayerCamera && links().cameraRemoveTarget) links().cameraRemoveTarget(*Named(activePlayerCamera));
}

void DVS_SceneManager::SetBehavior(int index) {
  DVS_Settings* settings = GetSettings();
  settings->overrideBehavior = true;
  settings->behaviorSelectedIndex = index;
  // Raised after both settings are written, so listeners that read them back see the new choice.
  onBehaviorChanged.Invoke();
}

void DVS_SceneManager::ChangeCamera() {
  if (activePlayerCamera && links().cameraChangeCamera) links().cameraChangeCamera(*Named(activePlayerCamera));
}

void DVS_SceneManager::Transport(const Vector3& position, const Quaternion& rotation) {
  if (activePlayerVehicle) Transport(activePlayerVehicle.get(), position, rotation);
}

void DVS_SceneManager::Transport(DVS_CarControllerV4* vehicle, const Vector3& position, const Quaternion& rotation) {
  if (!vehicle) return;
  Rigidbody* body = vehicle->Rigidbody();
  // With a body, the pose is set through physics; without one, the transform is moved directly.
  if (body) {
    body->SetVelocity(Vector3::zero);
    body->SetAngularVelocity(Vector3::zero);
    body->SetPosition(position);
    body->SetRotation(rotation);
  } else {
    vehicle->transform()->SetPositionAndRotation(position, rotation);
  }
  for (DVS_WheelCollider* wheel : vehicle->AllWheelColliders()) {
    // Torque left from before the move would drive the vehicle off from its new place.
    if (WheelCollider* collider = wheel->WheelColliderComponent()) collider->motorTorque = 0.0f;
  }
  // Stopped once more after the move and the torque reset, so the body ends at rest.
  if (body) {
    body->SetVelocity(Vector3::zero);
    body->SetAngularVelocity(Vector3::zero);
  }
  // Detachable parts and other bodies hanging below the vehicle stop with it.
  for (Rigidbody* other : vehicle->GetComponentsInChildren<Rigidbody>(true)) {
    // The search can return the vehicle's own body, which has already been stopped.
    if (other == body) continue;
    other->SetVelocity(Vector3::zero);
    other->SetAngularVelocity(Vector3::zero);
  }
  // Brings physics up to date with moved transforms now, so queries made right after the transport
  // see the new place.
  Physics::SyncTransforms();
}

// ---------------------------------------------------------------- registry

void DVS_SceneManager::AddVehicle(DVS_CarControllerV4* vehicle) {
  // A vehicle announced twice is listed once. The recorder step below still runs for it, since
  // EnsureRecorder makes its own check for duplicates.
  if (std::find(allVehicles.begin(), allVehicles.end(), vehicle) == allVehicles.end()) {
    allVehicles.emplace_back(vehicle);
  }
  if (useRecord) {
    EnsureRecorder(vehicle);
    StartRecorderRefresh();
  }
}

void DVS_SceneManager::RemoveVehicle(DVS_CarControllerV4* vehicle) {
  // Entries whose vehicle has already gone are dropped as well.
  std::erase_if(allVehicles,
                [vehicle](const Ptr<DVS_CarControllerV4>& entry) { return !entry || entry.get() == vehicle; });
  StartRecorderRefresh();
}

void DVS_SceneManager::OnPlayerSpawned(DVS_CarControllerV4* vehicle) {
  if (!vehicle) return;
  AddVehicle(vehicle);
  if (registerLastSpawnedVehicleAsPlayerVehicle) RegisterPlayer(vehicle);
}

void DVS_SceneManager::OnPlayerDestroyed(DVS_CarControllerV4* vehicle) { RemoveVehicle(vehicle); }

// AI vehicles are listed and recorded like the player's, but do not become the active player
// vehicle here.
void DVS_SceneManager::OnAISpawned(DVS_CarControllerV4* vehicle) {
  if (vehicle) AddVehicle(vehicle);
}

void DVS_SceneManager::OnAIDestroyed(DVS_CarControllerV4* vehicle) { RemoveVehicle(vehicle); }

void DVS_SceneManager::OnCameraSpawned(GameObject* camera) {
  if (!camera || !links().cameraOn) return;
  // An object on which no camera component is found leaves the current player camera in place.
  if (Component* found = links().cameraOn(*camera)) activePlayerCamera.Reset(found);
}

void DVS_SceneManager::OnSlowMotion(bool state) { Time::SetTimeScale(state ? kSlowMotionTimeScale : startTimeScale); }

// ---------------------------------------------------------------- recorders

void DVS_SceneManager::GatherRecorders() {
  // The list is rebuilt from what hangs below this object, so entries from an earlier gather do
  // not linger.
  allRecorders.clear();
  if (!links().recordersBelow) return;
  std::vector<Component*> found;
  links().recordersBelow(*gameObject(), found);
  // The recorders arrive as plain components because their class is unknown here, hence the Reset
  // on a fresh handle.
  for (Component* recorder : found) allRecorders.emplace_back().Reset(recorder);
}

void DVS_SceneManager::EnsureRecorder(DVS_CarControllerV4* vehicle) {
  const Links& l = links();
  // Gathering first finds a recorder that already serves this vehicle, so it does not get a second
  // one.
  GatherRecorders();
  if (!l.recorderVehicle || !l.addRecorder) return;
  for (const Ptr<DVS_Recorder>& recorder : allRecorders) {
    if (recorder && l.recorderVehicle(*Named(recorder)) == vehicle) return;
  }
  // The new recorder joins the list at once, without waiting for the next gather.
  if (Component* added = l.addRecorder(*gameObject(), *vehicle)) allRecorders.emplace_back().Reset(added);
}

void DVS_SceneManager::RefreshRecorders() {
  GatherRecorders();
  const Links& l = links();
  // Without this function there is no telling which recorders have lost their vehicle, so none are
  // destroyed.
  if (!l.recorderVehicle) return;
  std::erase_if(allRecorders, [&l](const Ptr<DVS_Recorder>& recorder) {
    if (!recorder) return true;
    if (l.recorderVehicle(*Named(recorder))) return false;
    // Reached only when the recorder no longer has a vehicle; the component is destroyed and its
    // entry leaves the list with it.
    Object::Destroy(recorder.object());
    return true;
  });
}

void DVS_SceneManager::Record() {
  if (!links().recorderRecord) return;
  // Works on the list as last gathered, skipping recorders destroyed since then.
  for (const Ptr<DVS_Recorder>& recorder : allRecorders) {
    if (recorder) links().recorderRecord(*Named(recorder));
  }
}

void DVS_SceneManager::Play() {
  if (!links().recorderPlay) return;
  for (const Ptr<DVS_Recorder>& recorder : allRecorders) {
    if (recorder) links().recorderPlay(*Named(recorder));
  }
}

void DVS_SceneManager::Stop() {
  if (!links().recorderStop) return;
  for (const Ptr<DVS_Recorder>& recorder : allRecorders) {
    if (recorder) links().recorderStop(*Named(recorder));
  }
}

// ---------------------------------------------------------------- terrains

bool DVS_SceneManager::InitializeTerrains() {
  // Cleared first, so a failed run leaves the flag false and the records empty rather than stale.
  terrainsInitialized = false;
  terrains.clear();
  // All terrains are checked before any record is made. If the second of three lacks its data, the
  // result is no records at all, not one.
  for (const Ptr<Terrain>& terrain : allTerrains) {
    if (!terrain) continue;
    if (!terrain->terrainData) {
      Debug::LogError("Terrain data for " + terrain->name() + " is missing. Check the terrain's data reference...");
      return false;
    }
  }
  for (const Ptr<Terrain>& terrain : allTerrains) {
    if (!terrain) continue;
    TerrainData* data = terrain->terrainData.get();
    TerrainRecord& record = terrains.emplace_back();
    record.terrain = terrain.get();
    record.terrainData = data;
    // A terrain without a collider keeps the record's default material.
    if (const auto* collider = terrain->GetComponent<TerrainCollider>()) {
      record.physicMaterial = collider->sharedMaterial;
    }
    record.position = terrain->GetPosition();
    record.size = data->size;
    record.SetAlphamaps(data->alphamapWidth, data->alphamapHeight, data->alphamaps);
  }
  // Set only once the records are complete, so code that tests the flag does not meet a
  // half-filled list.
  terrainsInitialized = true;
  return true;
}

// ---------------------------------------------------------------- fields

void DVS_SceneManager::VisitFields(FieldVisitor& v) {
  // The subscription flag, the starting time scale and the last seen vehicle are left out;
  // OnEnable, Awake and Update set them while running.
  CW_FIELD(v, activePlayerVehicle);
  CW_FIELD(v, activePlayerCamera);
  CW_FIELD(v, activePlayerCanvas);
  CW_FIELD(v, activeMainCamera);
  CW_FIELD(v, registerLastSpawnedVehicleAsPlayerVehicle);
  CW_FIELD(v, disableUIWhenNoPlayerVehicle);
  CW_FIELD(v, loadCustomizationAtFirst);
  CW_FIELD(v, useRecord);
  CW_FIELD(v, allRecorders);
  CW_FIELD(v, recordMode);
  CW_FIELD(v, allVehicles);
  CW_FIELD(v, allTerrains);
  CW_FIELD(v, terrains);
  CW_FIELD(v, terrainsInitialized);
}

void DVS_SceneManager::VisitStaticFields(FieldVisitor& v) { CW_FIELD(v, instance); }

}  // namespace cw
