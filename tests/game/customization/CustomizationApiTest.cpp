// The stateless customization API on the city bus: its clamps, its missing-vehicle error,
// and the stored stats under the vehicle's name.

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "game/customization/DVS_Customization_API.h"
#include "game/customization/DVS_PreferenceArrays.h"
#include "game/customization/DVS_UI_Color.h"
#include "tests/game/customization/CustomizationTestSupport.h"

namespace cw::testing {
namespace {

using API = DVS_Customization_API;

// Calls the API's static functions and checks what they leave behind: fields on the bus's
// controller and wheels, keys in PlayerPrefs and messages in the log. LoadStats passes stored
// values through the same setters, so a limit checked here also bounds what comes out of the
// store. A test that needs a vehicle has to call SpawnBus first, because the fixture starts with
// null pointers and an empty store.
TEST_F(CustomizationTest, ApiClampsWhatItSets) {
  SpawnBus();
  struct Case {
    void (*set)(DVS_CarControllerV4*, float);
    float value;
    float DVS_CarControllerV4::*field;
    float stored;
  };
  // Speed and torque are pushed past both ends of their ranges, 10 to 400 and 50 to 50000. The
  // brake is checked at its floor of 0 and with a value that passes unchanged.
  const Case cases[] = {
      {API::SetMaximumSpeed, 5.0f, &DVS_CarControllerV4::limitMaxSpeedAt, 10.0f},
      {API::SetMaximumSpeed, 900.0f, &DVS_CarControllerV4::limitMaxSpeedAt, 400.0f},
      {API::SetMaximumTorque, 60000.0f, &DVS_CarControllerV4::maxEngineTorque, 50000.0f},
      {API::SetMaximumTorque, 10.0f, &DVS_CarControllerV4::maxEngineTorque, 50.0f},
      {API::SetMaximumBrake, -1.0f, &DVS_CarControllerV4::brakeTorque, 0.0f},
      {API::SetMaximumBrake, 12000.0f, &DVS_CarControllerV4::brakeTorque, 12000.0f},
  };
  for (const Case& c : cases) {
    c.set(controller, c.value);
    EXPECT_FLOAT_EQ(controller->*c.field, c.stored) << c.value;
  }
  API::SetFrontSuspensionDistance(controller, 0.01f);
  EXPECT_FLOAT_EQ(FrontLeft()->suspensionDistance, 0.05f);
  API::SetAllSuspensionTargets(controller, 0.25f);
  // The spring's target is stored as one minus the value given, so 0.25 becomes 0.75.
  EXPECT_FLOAT_EQ(RearLeft()->suspensionSpring.targetPosition, 0.75f);
}

TEST_F(CustomizationTest, EveryApiOperationWithoutAVehicleSaysSo) {
  ScopedLogCapture log;
  API::SetMaximumTorque(nullptr, 100.0f);
  API::SaveStats(nullptr);
  API::Repair(nullptr);
  size_t errors = 0;
  // Each matching entry adds 1, so the sum shows that every one of the three calls logged the
  // error exactly once.
  for (const auto& entry : log.sink().entries()) errors += entry.message == "Vehicle is missing!";
  EXPECT_EQ(errors, 3u);
  API::SetCustomizationMode(nullptr, true);
  EXPECT_TRUE(log.Contains("Player vehicle is not selected for customization! Use "
                           "DVS_Customization.SetCustomizationMode(playerVehicle, true/false);"));
}

TEST_F(CustomizationTest, StatsAreStoredUnderTheVehicleNameAndLoadBackThroughTheSetters) {
  SpawnBus();
  // The name has to be set before saving, since the keys are built from it.
  bus->SetName("Bus01");
  API::SetFrontCamber(controller, 3.0f);
  API::SetNOS(controller, true);
  API::SaveStats(controller);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Bus01_FrontCamber"), 3.0f);
  // The NOS key has no underscore, unlike the others. Adding one would leave choices already saved
  // under the old key unread.
  EXPECT_TRUE(PlayerPrefs::HasKey("Bus01NOS"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Bus01_NOS"));
  EXPECT_EQ(PlayerPrefs::GetString("Bus01_DrivetrainMode"), "RWD");

  PlayerPrefs::SetFloat("Bus01_MaximumTorque", 90000.0f);
  PlayerPrefs::SetString("Bus01_DrivetrainMode", "BIASED");
  // Camber is set to 0 first, so the 3 checked below can only have come from the store.
  API::SetFrontCamber(controller, 0.0f);
  API::LoadStats(controller);
  EXPECT_FLOAT_EQ(controller->FrontLeftWheelCollider->camber, 3.0f);
  EXPECT_FLOAT_EQ(controller->maxEngineTorque, 50000.0f);  // through the setter's clamp
  EXPECT_EQ(controller->wheelTypeChoise, DVS_CarControllerV4::WheelType::RWD);  // "BIASED" is not applied
  EXPECT_TRUE(controller->useNOS);
}

TEST_F(CustomizationTest, LoadingWithoutKeysChangesNothingAndAStoredHeadlightColourLightsTheBeams) {
  SpawnBus();
  Light* lamp = GameObject::Create("HeadLight_L", bus->transform())->AddComponent<Light>();
  const float torque = controller->maxEngineTorque;
  // With an empty store each field has to be left alone. A missing torque read as 0 would go
  // through the clamp and show up as 50.
  API::LoadStats(controller);
  EXPECT_FLOAT_EQ(controller->maxEngineTorque, torque);
  EXPECT_FALSE(controller->lowBeamHeadLightsOn);

  DVS_PreferenceArrays::SetColor(API::Key(*controller, "_HeadlightsColor"), Color(1.0f, 0.9f, 0.6f, 1.0f));
  API::LoadStats(controller);
  EXPECT_TRUE(controller->lowBeamHeadLightsOn);
  EXPECT_FLOAT_EQ(lamp->color.b, 0.6f);

  // A colour that no longer decodes is not applied (it is not black), and is kept aside.
  controller->lowBeamHeadLightsOn = false;
  PlayerPrefs::SetString(API::Key(*controller, "_HeadlightsColor"), "%%%%");
  // The capture starts only now, so the message found below belongs to this last load.
  ScopedLogCapture log;
  API::LoadStats(controller);
  EXPECT_FALSE(controller->lowBeamHeadLightsOn);
  // The lamp still has the blue of the earlier load. Black would have put it at 0.
  EXPECT_FLOAT_EQ(lamp->color.b, 0.6f);
  EXPECT_TRUE(log.Contains("Corrupt preference file for " + API::Key(*controller, "_HeadlightsColor")));
}

TEST(CustomizationColourTest, TheShopColoursAreTheirNamesAndOrangeCarriesAlphaOneAndAHalf) {
  const Color orange = DVS_UI_Color::ColorOf(DVS_UI_Color::PickedColor::Orange);
  EXPECT_FLOAT_EQ(orange.g, 0.5f);
  // An alpha above 1 is kept as it is, so clamping colours to the 0 to 1 range would break this.
  EXPECT_FLOAT_EQ(orange.a, 1.5f);
  const Color pink = DVS_UI_Color::ColorOf(DVS_UI_Color::PickedColor::Pink);
  EXPECT_FLOAT_EQ(pink.b, 0.5f);
  EXPECT_FLOAT_EQ(DVS_UI_Color::ColorOf(static_cast<DVS_UI_Color::PickedColor>(42)).a, 0.0f);
}

}  // namespace
}  // namespace cw::testing
