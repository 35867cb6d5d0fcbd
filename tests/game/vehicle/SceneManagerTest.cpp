// The scene manager: the vehicle registry fed by the vehicle events, the player vehicle, the
// handling preset put in force everywhere, transport, slow motion, the settings applied at
// creation, the terrain records, and the facade's forwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"
#include "game/vehicle/DVS_API.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::TestVehicle;
using testing::VehicleTest;

// Drives the scene manager through the static vehicle events, direct calls and the DVS_API facade,
// then reads back its public state. Each test fetches the manager through DVS_Core, which creates
// it when none exists, so settings and time scale that matter at creation are set before that
// fetch. Vehicles also announce themselves at a frame end, so tests step the world first and then
// clear or overwrite the registry to see only the effect of their own call. Checks made without a
// step in between prove that an effect is immediate.
class SceneManagerTest : public VehicleTest {
 protected:
  // The ground is laid before a test can place a vehicle on it. The listener stays attached for
  // the whole test and feeds vehicleChanges.
  SceneManagerTest() {
    Ground(Material(content::kAsphaltMaterialPath));
    changedToken = DVS_SceneManager::onVehicleChanged.Add([this] { ++vehicleChanges; });
  }
  // The event is static and outlives the fixture, while the listener holds this, so it has to be
  // removed here. The time scale is global too, and would otherwise carry the slow-motion test's
  // 0.8 into later tests.
  ~SceneManagerTest() override {
    DVS_SceneManager::onVehicleChanged.Remove(changedToken);
    Time::SetTimeScale(1.0f);
  }

  // A vehicle standing on the ground at (x, z).
  TestVehicle At(float x, float z) { return Vehicle({x, figures.restHeight(), z}); }

  // Raises the static event by hand, so a test chooses the moment instead of waiting for the
  // vehicle's own announcement at the frame end.
  static void Spawned(DVS_CarControllerV4* v) { DVS_CarControllerV4::onDVSPlayerSpawned.Invoke(v); }
  static void Destroyed(DVS_CarControllerV4* v) { DVS_CarControllerV4::onDVSPlayerDestroyed.Invoke(v); }

  // True for exactly one entry, so a vehicle listed twice fails as surely as a missing one.
  static bool Listed(const DVS_SceneManager* m, const DVS_CarControllerV4* v) {
    return std::count(m->allVehicles.begin(), m->allVehicles.end(), v) == 1;
  }

  // Counts every raise since construction, including those caused by vehicles announcing
  // themselves, so tests compare against a value taken beforehand.
  int vehicleChanges = 0;
  Event<>::Token changedToken = 0;
};

// ---------------------------------------------------------------- registry

TEST_F(SceneManagerTest, SpawnAndDestroyEventsKeepTheRegistryAndTheLastSpawnedVehicleIsThePlayers) {
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  // A second fetch must return the same object, because the registry and the active vehicle live
  // in it.
  EXPECT_EQ(m, DVS_Core::GetSceneManager());
  EXPECT_EQ(m->gameObject()->name(), "DVS_SceneManager");
  TestVehicle a = At(0.0f, 0.0f);
  TestVehicle b = At(6.0f, 0.0f);
  TestVehicle ai = At(-6.0f, 0.0f);
  Steps(2);  // whatever the vehicles announce by themselves has been heard

  Spawned(a.controller);
  Spawned(a.controller);  // announced twice, listed once
  EXPECT_TRUE(Listed(m, a.controller));
  EXPECT_EQ(m->activePlayerVehicle.get(), a.controller);
  Spawned(b.controller);
  EXPECT_EQ(m->activePlayerVehicle.get(), b.controller);

  // AI vehicles are listed but never become the player's.
  m->OnAISpawned(ai.controller);
  EXPECT_TRUE(Listed(m, ai.controller));
  EXPECT_EQ(m->activePlayerVehicle.get(), b.controller);

  // Without the flag a spawned vehicle is listed and the player keeps his.
  m->registerLastSpawnedVehicleAsPlayerVehicle = false;
  // The vehicle a is already listed here, so this also goes through the repeated announcement with
  // the flag off.
  Spawned(a.controller);
  EXPECT_EQ(m->activePlayerVehicle.get(), b.controller);

  Destroyed(a.controller);
  m->OnAIDestroyed(ai.controller);
  EXPECT_FALSE(Listed(m, a.controller));
  EXPECT_FALSE(Listed(m, ai.controller));
  EXPECT_TRUE(Listed(m, b.controller));

  // A vehicle that is gone drops out with the next removal, and the active one reads empty.
  Object::Destroy(b.object);
  Steps(1);
  // Null names no vehicle to take out; the call only gives the manager an occasion to drop entries
  // whose object is gone.
  Destroyed(nullptr);
  EXPECT_TRUE(m->allVehicles.empty());
  EXPECT_FALSE(m->activePlayerVehicle);
  Steps(1);  // no camera, canvas or recorder: the frame work skips them
}

TEST_F(SceneManagerTest, EnabledVehiclesAnnounceThemselvesAtTheFrameEndAndDestroyedOnesLeave) {
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  TestVehicle a = At(0.0f, 0.0f);
  Steps(1);
  EXPECT_TRUE(Listed(m, a.controller));
  EXPECT_EQ(m->activePlayerVehicle.get(), a.controller);

  TestVehicle b = At(6.0f, 0.0f);
  // Creating b changes nothing yet: its announcement waits for the end of the frame that the next
  // step runs.
  EXPECT_EQ(m->activePlayerVehicle.get(), a.controller);
  Steps(1);
  EXPECT_EQ(m->activePlayerVehicle.get(), b.controller);

  // Enabled again it announces itself again, and stays listed once.
  a.object->SetActive(false);
  a.object->SetActive(true);
  Steps(1);
  EXPECT_TRUE(Listed(m, a.controller));
  EXPECT_EQ(m->activePlayerVehicle.get(), a.controller);

  // A vehicle driven from outside does not announce itself.
  TestVehicle ai = At(-6.0f, 0.0f);
  ai.object->SetActive(false);
  // Set while the object is inactive, so the flag is already in place when the object is enabled
  // and no frame end has passed without it.
  ai.controller->externalController = true;
  ai.object->SetActive(true);
  Steps(1);
  EXPECT_FALSE(Listed(m, ai.controller));

  Object::Destroy(b.object);
  Steps(1);
  // Only a remains: b left when it was destroyed, and ai was never entered.
  EXPECT_EQ(m->allVehicles.size(), 1u);
  EXPECT_TRUE(Listed(m, a.controller));
}

TEST_F(SceneManagerTest, ADisabledManagerHearsNothingAndListensAgainWhenReEnabled) {
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  TestVehicle a = At(0.0f, 0.0f);
  Steps(2);
  // The vehicle has already announced itself by now. Emptying the registry by hand means that
  // whatever appears later came from the events raised below.
  m->allVehicles.clear();
  m->activePlayerVehicle = nullptr;

  m->SetEnabled(false);
  Spawned(a.controller);
  EXPECT_TRUE(m->allVehicles.empty());
  EXPECT_FALSE(m->activePlayerVehicle);

  m->SetEnabled(true);
  Spawned(a.controller);
  EXPECT_TRUE(Listed(m, a.controller));
  EXPECT_EQ(m->activePlayerVehicle.get(), a.controller);
}

TEST_F(SceneManagerTest, ASecondSpawnedVehicleBecomesActiveAndTheChangeIsRaisedOnceInTheNextFrame) {
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  TestVehicle a = At(0.0f, 0.0f);
  TestVehicle b = At(6.0f, 0.0f);
  Steps(2);
  Spawned(a.controller);
  Steps(1);
  // Read after a step, so the change to a has already been counted and only the change to b can
  // add to it.
  const int before = vehicleChanges;

  Spawned(b.controller);
  EXPECT_EQ(vehicleChanges, before);  // not at once: in the frame
  Steps(1);
  EXPECT_EQ(vehicleChanges, before + 1);
  // More frames with the same active vehicle must not raise the event again: it marks the change,
  // not the state.
  Steps(3);
  EXPECT_EQ(vehicleChanges, before + 1);
  EXPECT_EQ(m->activePlayerVehicle.get(), b.controller);
}

TEST_F(SceneManagerTest, RegisterFormsSetControlAndEngineAndDeRegisterTakesControlAway) {
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  TestVehicle a = At(0.0f, 0.0f);
  Steps(1);

  // With no vehicle active, de-registering changes nothing.
  m->activePlayerVehicle = nullptr;
  m->DeRegisterPlayer();
  EXPECT_FALSE(m->activePlayerVehicle);
  // The vehicle keeps its control because de-registering acts on the active vehicle only, and
  // there is none.
  EXPECT_TRUE(a.controller->canControl);

  // Stopped first, so that a running engine later can only come from the registration.
  a.controller->StopEngine();
  // The first flag sets canControl, the second starts the engine; mixing false and true shows that
  // they act independently.
  m->RegisterPlayer(a.controller, false, true);
  EXPECT_EQ(m->activePlayerVehicle.get(), a.controller);
  EXPECT_FALSE(a.controller->canControl);
  Run(1.2f);  // the engine runs after its start-up second
  EXPECT_TRUE(a.controller->engineRunning);

  DVS_API::RegisterPlayerVehicle(a.controller, true);
  EXPECT_TRUE(a.controller->canControl);

  DVS_API::DeRegisterPlayerVehicle();
  EXPECT_FALSE(m->activePlayerVehicle);
  EXPECT_FALSE(a.controller->canControl);
  // De-registering takes control away but leaves the engine as it was.
  EXPECT_TRUE(a.controller->engineRunning);

  // Skipped without a camera or recorders.
  DVS_API::ChangeCamera();
  DVS_API::StartStopRecord();
  DVS_API::StartStopReplay();
  // Nothing is asserted after these four calls; the test passes if they return without a camera or
  // recorder to act on.
  DVS_API::StopRecordReplay();
}

// ---------------------------------------------------------------- handling preset

TEST_F(SceneManagerTest, SetBehaviorReachesEveryVehicleAndWheelAtOnceExceptThoseThatOptOut) {
  DVS_Settings* settings = DVS_Core::GetSettings();
  // Index 2 needs at least three presets. The resize comes before the reference below is taken,
  // since growing the vector could leave that reference dangling.
  if (settings->behaviorTypes.size() < 3) settings->behaviorTypes.resize(3);
  DVS_Settings::BehaviorType& preset = settings->behaviorTypes[2];
  preset.ABS = true;
  preset.ESP = false;
  preset.TCS = false;
  preset.angularDrag = 0.33f;
  preset.forwardExtremumValue = 1.7f;
  preset.gearShiftingDelayMaximum = 0.15f;

  TestVehicle a = At(0.0f, 0.0f);
  TestVehicle b = At(6.0f, 0.0f);
  TestVehicle own = At(-6.0f, 0.0f);
  Steps(1);
  // Each value starts opposite to the preset or outside it, so a match afterwards proves it was
  // written. The delay of 0.3 lies above the preset's maximum of 0.15 and must come down to 0.15.
  for (DVS_CarControllerV4* c : {a.controller, b.controller, own.controller}) {
    c->ABS = false;
    c->ESP = true;
    c->gearShiftingDelay = 0.3f;
  }
  own.controller->overrideBehavior = true;
  // Noted before the call, because the vehicle that opts out must keep its own figures, whatever
  // they are.
  const float ownDrag = own.body->angularDrag();
  const float ownGrip = own.collider(0)->forwardFriction.extremumValue;

  // Switched off so that the check below shows SetBehavior turning it on itself.
  settings->overrideBehavior = false;
  DVS_API::SetBehavior(2);
  EXPECT_TRUE(settings->overrideBehavior);
  EXPECT_EQ(settings->behaviorSelectedIndex, 2);

  // No step has run since SetBehavior, so the values must have reached the bodies and all four
  // wheels inside the call.
  for (const TestVehicle* v : {&a, &b}) {
    EXPECT_TRUE(v->controller->ABS);
    EXPECT_FALSE(v->controller->ESP);
    EXPECT_FLOAT_EQ(v->controller->gearShiftingDelay, 0.15f);
    EXPECT_FLOAT_EQ(v->body->angularDrag(), 0.33f);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(v->collider(i)->forwardFriction.extremumValue, 1.7f);
  }
  EXPECT_FALSE(own.controller->ABS);
  EXPECT_TRUE(own.controller->ESP);
  EXPECT_FLOAT_EQ(own.controller->gearShiftingDelay, 0.3f);
  EXPECT_FLOAT_EQ(own.body->angularDrag(), ownDrag);
  EXPECT_FLOAT_EQ(own.collider(0)->forwardFriction.extremumValue, ownGrip);
}

// ---------------------------------------------------------------- transport

TEST_F(SceneManagerTest, TransportPutsTheVehicleAtRestAtThePoseAndThePhysicsWorldSeesItAtOnce) {
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  TestVehicle a = At(0.0f, 0.0f);
  // A loose part with a body of its own below the vehicle.
  GameObject* part = GameObject::Create("Part", a.object->transform());
  part->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
  Rigidbody* partBody = part->AddComponent<Rigidbody>();
  // Without gravity the part gathers no falling speed during the steps, as nothing joins it to the
  // vehicle.
  partBody->SetUseGravity(false);
  Steps(5);
  // The vehicle announced itself during the steps and would otherwise be the one the short form
  // moves.
  m->activePlayerVehicle = nullptr;

  // Without an active vehicle the short form moves nothing.
  const Vector3 before = a.body->position();
  DVS_API::Transport({0.0f, 5.0f, 0.0f}, Quaternion::identity);
  EXPECT_EQ(a.body->position(), before);

  m->RegisterPlayer(a.controller);
  // Body, loose part and wheels are all given motion or torque, so the zeros checked later are the
  // work of Transport and not leftovers.
  a.body->SetVelocity({4.0f, 0.0f, 9.0f});
  a.body->SetAngularVelocity({0.0f, 2.0f, 0.0f});
  partBody->SetVelocity({1.0f, 1.0f, 1.0f});
  partBody->SetAngularVelocity({0.0f, 0.0f, 3.0f});
  for (size_t i = 0; i < 4; ++i) a.collider(i)->motorTorque = 400.0f;

  const Vector3 target{10.0f, figures.restHeight(), -12.0f};
  const Quaternion turned = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  DVS_API::Transport(target, turned);

  EXPECT_LT((a.body->position() - target).magnitude(), 1e-4f);
  EXPECT_LT(Quaternion::Angle(a.body->rotation(), turned), 0.01f);
  // The transform is checked as well as the body, since the two could differ until a step brings
  // them together.
  EXPECT_LT((a.object->transform()->position() - target).magnitude(), 1e-4f);
  EXPECT_EQ(a.body->velocity(), Vector3::zero);
  EXPECT_EQ(a.body->angularVelocity(), Vector3::zero);
  EXPECT_EQ(partBody->velocity(), Vector3::zero);
  EXPECT_EQ(partBody->angularVelocity(), Vector3::zero);
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(a.collider(i)->motorTorque, 0.0f);

  // No step has run, yet a ray finds the body where it now stands, and not where it was.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(target + Vector3(0.0f, 3.0f, 0.0f), Vector3::down, hit, 3.0f));
  EXPECT_EQ(hit.rigidbody(), a.body);
  RaycastHit old;
  // Another hit, or none, is acceptable at the old place; only finding this vehicle's body there
  // means that the physics world is out of date.
  EXPECT_FALSE(Physics::Raycast(before + Vector3(0.0f, 3.0f, 0.0f), Vector3::down, old, 3.0f) &&
               old.rigidbody() == a.body);

  // The given-vehicle form; it settles where it was put.
  TestVehicle b = At(-8.0f, 0.0f);
  Steps(1);
  const Vector3 there{-10.0f, figures.restHeight(), 8.0f};
  m->Transport(b.controller, there, Quaternion::identity);
  // A null vehicle is ignored, and the check below confirms that b stayed where the previous call
  // put it.
  m->Transport(nullptr, there, Quaternion::identity);
  EXPECT_LT((b.body->position() - there).magnitude(), 1e-4f);
  Run(1.0f);
  EXPECT_LT((b.body->position() - there).magnitude(), 0.05f);
}

// ---------------------------------------------------------------- time

TEST_F(SceneManagerTest, SlowMotionRunsAtAFifthAndOffRestoresTheScaleFoundAtCreation) {
  // Set before the manager is first fetched, because creation is when it notes the scale to return
  // to.
  Time::SetTimeScale(0.8f);
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  Time::SetTimeScale(1.0f);  // changed since: off still goes back to the creation scale
  m->OnSlowMotion(true);
  // The result is a fixed 0.2, not a fifth of the noted 0.8, which would be 0.16.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  m->OnSlowMotion(true);
  // Switching on twice does not compound: a fifth of 0.2 would be 0.04.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  m->OnSlowMotion(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

TEST_F(SceneManagerTest, CreationAppliesTheFrameRateAndPhysicsStepOnlyWhenTheSettingsSaySo) {
  // Both values are global, so they are kept for resetting before each case and for restoring at
  // the end.
  const float step = Time::fixedDeltaTime();
  const int rate = Application::targetFrameRate();
  struct Case {
    bool overrideFPS, overrideStep;
    float expectedStep;
    int expectedRate;
  };
  // The last case shows that the two flags are independent: the rate becomes 45 while the step
  // stays as it was.
  const Case cases[] = {{true, true, 0.025f, 45}, {false, false, step, rate}, {true, false, step, 45}};
  for (const Case& k : cases) {
    // Undoes the previous case, whose 0.025 step would otherwise still be in force when a case
    // expects no change.
    Time::SetFixedDeltaTime(step);
    Application::SetTargetFrameRate(rate);
    DVS_Settings* settings = DVS_Core::GetSettings();
    settings->overrideFPS = k.overrideFPS;
    settings->overrideFixedTimeStep = k.overrideStep;
    settings->fixedTimeStep = 0.025f;
    settings->maxFPS = 45;
    // The settings act only at creation, so the old manager has to go. It is destroyed
    // immediately, because a deferred removal would let the next fetch return the old one.
    if (DVS_SceneManager* old = DVS_SceneManager::Existing()) Object::DestroyImmediate(old->gameObject());
    DVS_SceneManager* m = DVS_Core::GetSceneManager();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), k.expectedStep);
    EXPECT_EQ(Application::targetFrameRate(), k.expectedRate);
  }
  Time::SetFixedDeltaTime(step);
  Application::SetTargetFrameRate(rate);
}

// ---------------------------------------------------------------- terrains

class SceneManagerTerrainTest : public SceneManagerTest {
 protected:
  // Gives the terrain and its collider the same data, which may be null for the failing case. The
  // offset from the origin makes the recorded position distinguishable from a default zero.
  Terrain* MakeTerrain(const char* name, TerrainData* terrainData, PhysicMaterial* material) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition({100.0f, 0.0f, 100.0f});
    Terrain* terrain = object->AddComponent<Terrain>();
    terrain->terrainData = terrainData;
    TerrainCollider* collider = object->AddComponent<TerrainCollider>();
    collider->terrainData = terrainData;
    collider->sharedMaterial = material;
    return terrain;
  }
  // The fixture owns the data and the material; the terrain components are only handed plain
  // pointers to them.
  std::unique_ptr<TerrainData> data = std::make_unique<TerrainData>();
  std::unique_ptr<PhysicMaterial> grass = std::make_unique<PhysicMaterial>();
};

TEST_F(SceneManagerTerrainTest, TheSetUpCopiesEachTerrainsWeightsAndMaterialTwoStepsAfterStart) {
  data->size = {40.0f, 5.0f, 20.0f};
  // Width 4, height 2 and 3 layers all differ, so swapped dimensions would show; together they
  // make 4 * 2 * 3 = 24 weights.
  data->SetAlphamapSize(4, 2, 3);
  data->Alphamap(3, 1, 2) = 0.75f;
  Terrain* terrain = MakeTerrain("Field", data.get(), grass.get());
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  EXPECT_FALSE(m->terrainsInitialized);
  Steps(3);

  ASSERT_TRUE(m->terrainsInitialized);
  ASSERT_EQ(m->allTerrains.size(), 1u);
  ASSERT_EQ(m->terrains.size(), 1u);
  const DVS_SceneManager::TerrainRecord& r = m->terrains[0];
  EXPECT_EQ(r.terrain.get(), terrain);
  EXPECT_EQ(r.terrainData.get(), data.get());
  EXPECT_EQ(r.physicMaterial.get(), grass.get());
  EXPECT_EQ(r.alphamapWidth, 4);
  EXPECT_EQ(r.alphamapHeight, 2);
  EXPECT_FLOAT_EQ(r.layerCount, 3.0f);
  EXPECT_EQ(r.alphamaps.size(), 24u);
  // The record is indexed by row first, the terrain data by column first: the weight written at
  // (3, 1, 2) is read back at (1, 3, 2).
  EXPECT_FLOAT_EQ(r.Weight(1, 3, 2), 0.75f);
  EXPECT_EQ(r.position, Vector3(100.0f, 0.0f, 100.0f));
  EXPECT_EQ(r.size, data->size);
}

TEST_F(SceneManagerTerrainTest, ATerrainWithoutDataStopsTheSetUpWithTheError) {
  data->SetAlphamapSize(2, 2, 1);
  MakeTerrain("Field", data.get(), grass.get());
  MakeTerrain("Hollow", nullptr, grass.get());
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  Steps(3);
  // One terrain without data keeps the whole set-up unfinished, even though Field is complete.
  EXPECT_FALSE(m->terrainsInitialized);
  EXPECT_TRUE(log.Contains("Terrain data for Hollow is missing. Check the terrain's data reference..."));
}

// ---------------------------------------------------------------- facade

TEST_F(SceneManagerTest, SpawnVehicleMakesAnActiveCopyAtThePoseAndRegistersItWhenAsked) {
  DVS_SceneManager* m = DVS_Core::GetSceneManager();
  TestVehicle a = At(0.0f, 0.0f);
  Steps(1);
  // The original registered itself during the step; clearing it shows that the copy becomes active
  // through the spawn call.
  m->activePlayerVehicle = nullptr;

  const Vector3 at{5.0f, figures.restHeight(), 5.0f};
  // The three flags are register, control and engine, in that order, as the checks below show.
  DVS_CarControllerV4* copy = DVS_API::SpawnVehicle(a.controller, at, Quaternion::identity, true, false, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, a.controller);
  EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
  EXPECT_LT((copy->transform()->position() - at).magnitude(), 1e-4f);
  EXPECT_EQ(m->activePlayerVehicle.get(), copy);
  EXPECT_FALSE(copy->canControl);
  EXPECT_FALSE(copy->engineRunning);

  DVS_CarControllerV4* other = DVS_API::SpawnVehicle(a.controller, at + Vector3(5.0f, 0.0f, 0.0f),
                                                     Quaternion::identity, false, true, true);
  ASSERT_NE(other, nullptr);
  // Checked before any step, because an enabled vehicle announces itself at the frame end and
  // could then become active without having been registered here.
  EXPECT_EQ(m->activePlayerVehicle.get(), copy);
  EXPECT_EQ(DVS_API::SpawnVehicle(nullptr, at, Quaternion::identity, true, true, true), nullptr);
}

}  // namespace
}  // namespace cw
