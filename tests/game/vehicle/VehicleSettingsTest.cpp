// The settings assets by resource path, the shipped presets and ground table, the handling
// preset applied to a vehicle, and the facade's settings operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/vehicle/VehicleAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "game/vehicle/DVS_API.h"
#include "game/vehicle/DVS_AssetPaths.h"
#include "game/vehicle/DVS_Core.h"
#include "game/vehicle/DVS_DemoMaterials.h"
#include "game/vehicle/DVS_DemoVehicles.h"
#include "game/vehicle/DVS_InitialSettings.h"
#include "game/vehicle/DVS_PackageVersion.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::VehicleTest;
using Behavior = DVS_Settings::BehaviorType;

// Exercises the vehicle settings from lookup to effect: accessors resolve assets through
// Resources, and DVS_Core::SetBehavior carries the selected preset into a controller. Both
// fixtures build on VehicleTest, whose constructor registers the vehicle assets afresh, so a test
// may clear the registry or edit the shared DVS_Settings object without disturbing the next one.
// The preset tests write bounds into the settings and tuning into the controller, call
// SetBehavior, then read the controller back. The facade test changes the same settings object
// through DVS_API and watches its log lines and its change event.
class VehicleSettingsTest : public VehicleTest {};

TEST_F(VehicleSettingsTest, EveryAssetLoadsByItsResourcePathAndStaysTheSame) {
  EXPECT_EQ(DVS_Settings::Instance(), Resources::Load<DVS_Settings>("DVS Assets/DVS_Settings"));
  EXPECT_EQ(DVS_InitialSettings::Instance(), Resources::Load<DVS_InitialSettings>("DVS Assets/DVS_InitialSettings"));
  EXPECT_EQ(DVS_GroundMaterials::Instance(), Resources::Load<DVS_GroundMaterials>("DVS Assets/DVS_GroundMaterials"));
  EXPECT_EQ(DVS_AssetPaths::Instance(), Resources::Load<DVS_AssetPaths>("DVS Assets/DVS_AssetPaths"));
  EXPECT_EQ(DVS_DemoMaterials::Instance(), Resources::Load<DVS_DemoMaterials>("DVS Assets/DVS_DemoMaterials"));
  EXPECT_EQ(DVS_DemoVehicles::Instance(), Resources::Load<DVS_DemoVehicles>("DVS Assets/DVS_DemoVehicles"));
  // Two null pointers would also pass the equalities above, so these three are checked for null as
  // well. The casts give the braced list the single element type it needs.
  for (auto* loaded : {static_cast<Object*>(DVS_Settings::Instance()), static_cast<Object*>(DVS_InitialSettings::Instance()),
                       static_cast<Object*>(DVS_GroundMaterials::Instance())}) {
    EXPECT_NE(loaded, nullptr);
  }
  EXPECT_EQ(DVS_Core::GetSettings(), DVS_Settings::Instance());
  EXPECT_EQ(DVS_Core::GetGroundMaterials(), DVS_GroundMaterials::Instance());
  EXPECT_EQ(DVS_PackageVersion::version, "V4.3.2");
}

TEST_F(VehicleSettingsTest, AMissingAssetLeavesTheAccessorEmptyWithOneClearErrorAndIsFoundLater) {
  // Drops the registrations made by the fixture, so the lookups below have nothing to find.
  Resources::Clear();
  EXPECT_EQ(DVS_Settings::Instance(), nullptr);
  EXPECT_EQ(DVS_Core::GetSettings(), nullptr);
  EXPECT_TRUE(log.Contains("DVS Assets/DVS_Settings is missing from the shipped resources."));
  // Counts Error entries at the moment it is called. The log capture starts before the engine is
  // built, so a result of 1 also means that start-up and registration logged no error.
  const auto errors = [&] {
    return std::count_if(log.sink().entries().begin(), log.sink().entries().end(),
                         [](const LogEntry& e) { return e.type == LogType::Error; });
  };
  EXPECT_EQ(errors(), 1);  // the retry does not repeat it

  // The earlier failures must not be remembered: once the path is registered again, the same
  // accessors have to find the asset.
  content::RegisterVehicleAssets();
  EXPECT_NE(DVS_Settings::Instance(), nullptr);
  EXPECT_EQ(DVS_Core::GetSettings(), DVS_Settings::Instance());
}

TEST_F(VehicleSettingsTest, AnAssetOfAnotherKindIsNotTaken) {
  // Takes the place of the fixture's registration for this path with a factory of another type.
  // The accessor has to check the type and return null, not hand out a wrongly typed pointer.
  Resources::Register(std::string(DVS_InitialSettings::kPath), [] { return std::make_unique<DVS_Settings>(); });
  EXPECT_EQ(DVS_InitialSettings::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("DVS Assets/DVS_InitialSettings is not a vehicle settings asset of the expected kind."));
}

TEST_F(VehicleSettingsTest, ShippedPresetsAndGroundTableAreComplete) {
  const DVS_Settings* settings = DVS_Settings::Instance();
  // Searches by name, so the presets may be reordered freely as long as these names stay.
  auto named = [&](std::string_view name) {
    return std::find_if(settings->behaviorTypes.begin(), settings->behaviorTypes.end(),
                        [&](const Behavior& b) { return b.behaviorName == name; }) != settings->behaviorTypes.end();
  };
  EXPECT_TRUE(named("City Bus"));
  EXPECT_TRUE(named("Sporty"));
  // An ASSERT, because the next line dereferences the result. It also shows that the settings
  // start with the override on, since the selection is null without it.
  ASSERT_NE(settings->SelectedBehaviorType(), nullptr);
  EXPECT_EQ(settings->SelectedBehaviorType()->behaviorName, "City Bus");
  EXPECT_NE(settings->bumpClip, nullptr);
  EXPECT_NE(settings->wheelDeflateClip, nullptr);

  const DVS_GroundMaterials* table = DVS_GroundMaterials::Instance();
  // The indexing below relies on this size, so the test stops here if it differs.
  ASSERT_EQ(table->frictions.size(), 5u);
  EXPECT_EQ(table->frictions[0].groundMaterial.get(), Resources::Load<PhysicMaterial>(content::kAsphaltMaterialPath));
  // Listed in table order, and that order matters: terrain layers refer to frictions by index, so
  // moving a row would change which ground they mean.
  const std::string_view paths[] = {content::kAsphaltMaterialPath, content::kGrassMaterialPath,
                                    content::kDirtMaterialPath, content::kSandMaterialPath,
                                    content::kSpikeStripMaterialPath};
  for (size_t i = 0; i < 5; ++i) {
    const auto& g = table->frictions[i];
    EXPECT_EQ(g.groundMaterial.get(), Resources::Load<PhysicMaterial>(paths[i])) << paths[i];
    EXPECT_NE(g.groundSound, nullptr) << paths[i];
    // Compares two booleans, so it demands the flag on the spike strip at index 4 and equally its
    // absence on the other four.
    EXPECT_EQ(g.deflate, paths[i] == content::kSpikeStripMaterialPath) << paths[i];
  }
  // Loose grounds grip less than asphalt.
  for (size_t i = 1; i <= 3; ++i) EXPECT_LT(table->frictions[i].sidewaysStiffness, table->frictions[0].sidewaysStiffness);

  ASSERT_EQ(table->terrainFrictions.size(), 1u);
  EXPECT_EQ(table->terrainFrictions[0].groundMaterial.get(),
            Resources::Load<PhysicMaterial>(content::kTerrainMaterialPath));
  EXPECT_GE(table->terrainFrictions[0].splatmapIndexes.size(), 2u);
  // A layer's index selects a row of frictions, so it must lie in 0 to 4.
  for (const auto& layer : table->terrainFrictions[0].splatmapIndexes) {
    EXPECT_GE(layer.index, 0);
    EXPECT_LT(layer.index, static_cast<int>(table->frictions.size()));
  }
}

// ---------------------------------------------------------------- SetBehavior

class SetBehaviorTest : public VehicleTest {
 protected:
  // Reduces the settings to one default preset at index 0 with the override on, so the outcome
  // doesn't depend on the shipped presets.
  SetBehaviorTest() {
    vehicle = Vehicle({0.0f, 10.0f, 0.0f});
    c = vehicle.controller;
    settings = DVS_Settings::Instance();
    settings->behaviorTypes = {preset};
    settings->behaviorSelectedIndex = 0;
    settings->overrideBehavior = true;
  }
  // Refers to the element inside the settings, which is the one SetBehavior sees. Changing the
  // member `preset` after construction would have no effect, because the vector holds a copy.
  Behavior& Preset() { return settings->behaviorTypes[0]; }

  testing::TestVehicle vehicle;
  DVS_CarControllerV4* c = nullptr;
  DVS_Settings* settings = nullptr;
  Behavior preset;
};

// The range is [0, 0.15] with the preset left at its defaults: 0.3 comes down to 0.15, -0.2 goes
// up to 0, and 0.1 stays.
TEST_F(SetBehaviorTest, GearShiftingDelayIsClampedToTheMaximum) {
  struct Case {
    float own, expected;
  };
  for (const Case& k : {Case{0.3f, 0.15f}, Case{0.1f, 0.1f}, Case{0.15f, 0.15f}, Case{-0.2f, 0.0f}}) {
    // Set again for each case, because SetBehavior overwrites the field with the clamped value.
    c->gearShiftingDelay = k.own;
    DVS_Core::SetBehavior(c);
    EXPECT_FLOAT_EQ(c->gearShiftingDelay, k.expected) << k.own;
  }
}

// Three rules meet here: ranged tuning is clamped, anti-roll has a floor but no ceiling, and
// angular drag, the assists, the limiter and the COM assister are taken from the preset whatever
// the controller had.
TEST_F(SetBehaviorTest, OwnTuningIsKeptInsideThePresetBoundsAndPulledInOutside) {
  Preset().steeringSensitivityMinimum = 0.5f;
  Preset().steeringSensitivityMaximum = 1.0f;
  Preset().highSpeedSteerAngleMinimum = 20.0f;
  Preset().highSpeedSteerAngleMaximum = 40.0f;
  Preset().highSpeedSteerAngleAtspeedMinimum = 100.0f;
  Preset().highSpeedSteerAngleAtspeedMaximum = 200.0f;
  Preset().antiRollFrontHorizontalMinimum = 5000.0f;
  Preset().antiRollRearHorizontalMinimum = 5000.0f;
  Preset().angularDrag = 0.3f;
  Preset().ABS = true;
  Preset().ESP = false;
  Preset().TCS = true;
  Preset().limitSteering = false;
  Preset().comAssister = DVS_CarControllerV4::COMAssisterTypes::Medium;

  c->steeringSensitivityFactor = 0.2f;  // below: raised
  c->highspeedsteerAngle = 5.0f;        // below
  c->highspeedsteerAngleAtspeed = 150.0f;  // inside: kept
  c->counterSteeringFactor = 3.0f;      // above [0.1, 1]
  c->counterSteerInput = 0.7f;
  c->steerHelperAngularVelStrength = 0.5f;  // inside
  c->steerHelperLinearVelStrength = 0.05f;  // below [0.1, 1]
  c->tractionHelperStrength = 2.0f;         // above
  c->angularDragHelperStrength = 0.0f;      // below [0.1, 1]
  c->antiRollFrontHorizontal = 8000.0f;     // above the minimum: kept
  c->antiRollRearHorizontal = 1000.0f;      // raised
  // ESP and the limiter start on while the preset has them off, so finding them off afterwards
  // proves that the preset's value was copied.
  c->ESP = true;
  c->useSteeringLimiter = true;

  DVS_Core::SetBehavior(c);

  EXPECT_FLOAT_EQ(c->steeringSensitivityFactor, 0.5f);
  EXPECT_FLOAT_EQ(c->highspeedsteerAngle, 20.0f);
  EXPECT_FLOAT_EQ(c->highspeedsteerAngleAtspeed, 150.0f);
  EXPECT_FLOAT_EQ(c->counterSteeringFactor, 1.0f);
  // This is reset, not clamped: 0.7 becomes 0 because it is momentary steering state, not tuning.
  EXPECT_FLOAT_EQ(c->counterSteerInput, 0.0f);
  EXPECT_FLOAT_EQ(c->steerHelperAngularVelStrength, 0.5f);
  EXPECT_FLOAT_EQ(c->steerHelperLinearVelStrength, 0.1f);
  EXPECT_FLOAT_EQ(c->tractionHelperStrength, 1.0f);
  EXPECT_FLOAT_EQ(c->angularDragHelperStrength, 0.1f);
  EXPECT_FLOAT_EQ(c->antiRollFrontHorizontal, 8000.0f);
  EXPECT_FLOAT_EQ(c->antiRollRearHorizontal, 5000.0f);
  // The preset's angular drag ends up on the rigid body, not in a controller field.
  EXPECT_FLOAT_EQ(vehicle.body->angularDrag(), 0.3f);
  EXPECT_TRUE(c->ABS);
  EXPECT_FALSE(c->ESP);
  EXPECT_TRUE(c->TCS);
  EXPECT_FALSE(c->useSteeringLimiter);
  EXPECT_EQ(c->COMAssister, DVS_CarControllerV4::COMAssisterTypes::Medium);
}

TEST_F(SetBehaviorTest, TheSteerCurveIsTakenOnlyForCurveSteering) {
  // The two curves differ at 0, 33 against 45, so evaluating there tells whose curve the
  // controller holds.
  Preset().steeringCurve = AnimationCurve{{0.0f, 33.0f}, {100.0f, 3.0f}};
  c->steerAngleCurve = AnimationCurve{{0.0f, 45.0f}, {200.0f, 9.0f}};

  // With Simple the steering type is still copied, but the controller keeps its own curve.
  Preset().steeringType = DVS_CarControllerV4::SteeringType::Simple;
  DVS_Core::SetBehavior(c);
  EXPECT_EQ(c->steeringType, DVS_CarControllerV4::SteeringType::Simple);
  EXPECT_FLOAT_EQ(c->steerAngleCurve.Evaluate(0.0f), 45.0f);

  Preset().steeringType = DVS_CarControllerV4::SteeringType::Curve;
  DVS_Core::SetBehavior(c);
  EXPECT_FLOAT_EQ(c->steerAngleCurve.Evaluate(0.0f), 33.0f);
  EXPECT_FLOAT_EQ(c->steerAngleCurve.Evaluate(100.0f), 3.0f);
}

TEST_F(SetBehaviorTest, WithoutOverrideThereIsNoPresetAndNothingChanges) {
  // The preset stays in the list and index 0 stays valid; the flag alone makes the selection null.
  settings->overrideBehavior = false;
  EXPECT_EQ(settings->SelectedBehaviorType(), nullptr);
  // Values a preset would visibly alter: 0.3 would be clamped to 0.15, 0.7 reset to 0, and ABS
  // switched on.
  c->gearShiftingDelay = 0.3f;
  c->counterSteerInput = 0.7f;
  c->ABS = false;
  Preset().ABS = true;
  DVS_Core::SetBehavior(c);
  EXPECT_FLOAT_EQ(c->gearShiftingDelay, 0.3f);
  EXPECT_FLOAT_EQ(c->counterSteerInput, 0.7f);
  EXPECT_FALSE(c->ABS);
}

// ---------------------------------------------------------------- facade

TEST_F(VehicleSettingsTest, FacadeSetsControlSchemeAndPresetAndSaysSo) {
  DVS_API::SetMobileController(DVS_Settings::MobileController::SteeringWheel);
  EXPECT_EQ(DVS_Settings::Instance()->mobileController, DVS_Settings::MobileController::SteeringWheel);
  EXPECT_TRUE(log.Contains("Mobile Controller has been changed to SteeringWheel"));

  int changes = 0;
  // The event is static and outlives this test while the listener captures a local by reference,
  // so it has to be removed before `changes` goes out of scope.
  const auto token = DVS_SceneManager::onBehaviorChanged.Add([&] { ++changes; });
  // Starts off so that the check below can see SetBehavior switch it on; a stored index has no
  // effect without it.
  DVS_Settings::Instance()->overrideBehavior = false;
  DVS_API::SetBehavior(2);
  DVS_SceneManager::onBehaviorChanged.Remove(token);
  EXPECT_EQ(DVS_Settings::Instance()->behaviorSelectedIndex, 2);
  EXPECT_TRUE(DVS_Settings::Instance()->overrideBehavior);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(log.Contains("Behavior has been changed to 2"));
}

}  // namespace
}  // namespace cw
