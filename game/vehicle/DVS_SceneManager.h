#pragma once
// The scene-wide registry of the vehicle simulation: the active player vehicle, its camera and
// dashboard, all vehicles, the replay recorders, the terrain texture data the wheels read for
// ground friction, and the events raised when the handling preset or the player vehicle changes.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventLinks.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/DVS_Singleton.h"

namespace cw {

class Camera;
class GameObject;
class PhysicMaterial;
class Terrain;
class TerrainData;
class DVS_CarControllerV4;
class DVS_Camera;
class DVS_UI_DashboardDisplay;
class DVS_Recorder;

class DVS_SceneManager final : public DVS_Singleton<DVS_SceneManager> {
  CW_COMPONENT(DVS_SceneManager)

 public:
  enum class RecordMode { Neutral = 0, Play = 1, Record = 2 };

  // One terrain's ground data, copied once so the wheels never ask the terrain at run time.
  struct TerrainRecord {
    Ptr<Terrain> terrain;
    Ptr<TerrainData> terrainData;
    Ptr<PhysicMaterial> physicMaterial;  // the shared material of the terrain's collider
    Vector3 position;                    // the terrain's corner (world), as at set-up
    Vector3 size;                        // metres, as at set-up
    int alphamapWidth = 0;
    int alphamapHeight = 0;
    float layerCount = 0.0f;
    // Texture-layer weights, [height][width][layer] flattened.
    std::vector<float> alphamaps;

    float Weight(int z, int x, int layer) const {
      const size_t layers = static_cast<size_t>(layerCount);
      return alphamaps[(static_cast<size_t>(z) * static_cast<size_t>(alphamapWidth) + static_cast<size_t>(x)) * layers +
                       static_cast<size_t>(layer)];
    }
    // The record's layers come from the weights: total / (width × height).
    void SetAlphamaps(int width, int height, std::vector<float> weights);
    void VisitFields(FieldVisitor& v);
  };

  // The camera, dashboard, recorder, customization and the owners of the AI, camera and input
  // events live above this library. Each plugs its entries in here when it is linked in (from
  // a static initializer of its own source file); an empty entry skips the step that needs it.
  // Components are passed as their base: the camera's entries take and give its DVS_Camera,
  // the dashboard's its DVS_UI_DashboardDisplay, the recorder's its DVS_Recorder.
  struct Links {
    // Player camera: the DVS_Camera on an object, follow a vehicle, stop following, next mode.
    Component* (*cameraOn)(GameObject& object) = nullptr;
    void (*cameraSetTarget)(Component& camera, DVS_CarControllerV4& vehicle) = nullptr;
    void (*cameraRemoveTarget)(Component& camera) = nullptr;
    void (*cameraChangeCamera)(Component& camera) = nullptr;
    // Dashboard: the first display in the scene; shown = Full (left as is while it shows
    // Customization), hidden = Off.
    Component* (*findDashboard)() = nullptr;
    void (*dashboardShow)(Component& dashboard, bool shown) = nullptr;
    // Recorders: those below an object, whose vehicle one is, a new one on an object for a
    // vehicle, its commands and its mode.
    void (*recordersBelow)(GameObject& root, std::vector<Component*>& found) = nullptr;
    DVS_CarControllerV4* (*recorderVehicle)(Component& recorder) = nullptr;
    Component* (*addRecorder)(GameObject& holder, DVS_CarControllerV4& vehicle) = nullptr;
    void (*recorderRecord)(Component& recorder) = nullptr;
    void (*recorderPlay)(Component& recorder) = nullptr;
    void (*recorderStop)(Component& recorder) = nullptr;
    RecordMode (*recorderMode)(Component& recorder) = nullptr;
    // Loads a vehicle's saved customization.
    void (*loadCustomization)(DVS_CarControllerV4& vehicle) = nullptr;
    // The dashboard's customization buttons: a vehicle's customizer back to its defaults (its
    // saved loadout deleted) and applied again, with the upgrade widgets refreshed; the
    // scene's customization showroom closed.
    void (*restoreCustomization)(DVS_CarControllerV4& vehicle) = nullptr;
    void (*closeCustomization)() = nullptr;
    // Locks the pointer cursor.
    void (*lockCursor)() = nullptr;
    // Subscribes (true) or unsubscribes (false) the manager's handlers to events owned by
    // other classes: camera spawned, AI spawned and destroyed, slow motion, record, replay.
    using EventLink = cw::EventLink<DVS_SceneManager>;
    std::vector<EventLink> eventLinks;
  };
  static Links& links();

  // The handling preset changed (vehicles and wheels re-apply it); the player vehicle changed.
  static inline Event<> onBehaviorChanged;
  static inline Event<> onVehicleChanged;

  static constexpr float kSlowMotionTimeScale = 0.2f;

  Ptr<DVS_CarControllerV4> activePlayerVehicle;
  Ptr<DVS_Camera> activePlayerCamera;
  Ptr<DVS_UI_DashboardDisplay> activePlayerCanvas;
  Ptr<Camera> activeMainCamera;
  bool registerLastSpawnedVehicleAsPlayerVehicle = true;
  bool disableUIWhenNoPlayerVehicle = false;
  bool loadCustomizationAtFirst = false;
  bool useRecord = false;
  std::vector<Ptr<DVS_Recorder>> allRecorders;
  RecordMode recordMode = RecordMode::Neutral;
  std::vector<Ptr<DVS_CarControllerV4>> allVehicles;
  std::vector<Ptr<Terrain>> allTerrains;
  std::vector<TerrainRecord> terrains;
  bool terrainsInitialized = false;

  // Makes the vehicle the player's: the camera follows it, and its saved customization is
  // loaded when asked. The longer forms set its control flag, and its engine, first.
  void RegisterPlayer(DVS_CarControllerV4* vehicle);
  void RegisterPlayer(DVS_CarControllerV4* vehicle, bool canControl);
  void RegisterPlayer(DVS_CarControllerV4* vehicle, bool canControl, bool engineState);
  // Takes control away from the active vehicle and leaves none active.
  void DeRegisterPlayer();

  // Puts preset `index` in force for every vehicle that does not opt out, and says so.
  void SetBehavior(int index);
  void ChangeCamera();

  // Moves the active vehicle, or the given one, to a pose at rest: no velocity, no motor
  // torque, its child bodies stopped too, and the physics world told at once.
  void Transport(const Vector3& position, const Quaternion& rotation);
  void Transport(DVS_CarControllerV4* vehicle, const Vector3& position, const Quaternion& rotation);

  // Start recording, replay, stop, on every recorder.
  void Record();
  void Play();
  void Stop();

  // Copies the texture data of the active terrains into `terrains`; false (with an error in
  // the log) when a terrain has no data.
  bool InitializeTerrains();

  // Event handlers (public so the linked owners of the events can bind them).
  void OnPlayerSpawned(DVS_CarControllerV4* vehicle);
  void OnPlayerDestroyed(DVS_CarControllerV4* vehicle);
  void OnAISpawned(DVS_CarControllerV4* vehicle);  // the AI driver's vehicle
  void OnAIDestroyed(DVS_CarControllerV4* vehicle);
  void OnCameraSpawned(GameObject* camera);
  void OnSlowMotion(bool state);
  void OnRecord() { Record(); }
  void OnReplay() { Play(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
  static void VisitStaticFields(FieldVisitor& v);

 private:
  void AddVehicle(DVS_CarControllerV4* vehicle);
  void RemoveVehicle(DVS_CarControllerV4* vehicle);
  void EnsureRecorder(DVS_CarControllerV4* vehicle);
  void GatherRecorders();
  void RefreshRecorders();
  void StartRecorderRefresh();
  static Coroutine RecorderRefresh(DVS_SceneManager* manager);

  Ptr<DVS_CarControllerV4> lastActivePlayerVehicle;
  float startTimeScale = 1.0f;
  bool subscribed = false;
  // The static events heard while enabled: the player vehicles appearing and going.
  static const EventLink<DVS_SceneManager> kHeardEvents[];
};

inline constexpr std::string_view kRecordModeNames[] = {"Neutral", "Play", "Record"};
constexpr std::span<const std::string_view> EnumNames(DVS_SceneManager::RecordMode) { return kRecordModeNames; }

}  // namespace cw
