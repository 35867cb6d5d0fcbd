#pragma once
// A fresh engine with the shipped vehicle assets, an empty store, flat ground, and the city
// bus of the garage standing on it with its customizer.

#include <gtest/gtest.h>

#include "content/vehicle/Coaches.h"
#include "content/vehicle/VehicleAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/customization/DVS_Customizer.h"
#include "game/customization/DVS_Customizer_CustomizationManager.h"
#include "game/customization/DVS_Customizer_PaintManager.h"
#include "game/customization/DVS_Customizer_SirenManager.h"
#include "game/customization/DVS_Customizer_SpoilerManager.h"
#include "game/customization/DVS_Customizer_UpgradeManager.h"
#include "game/customization/DVS_Customizer_WheelManager.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_WheelCollider.h"
#include "tests/engine/physics/WheelTestBody.h"

namespace cw::testing {

class CustomizationTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kKey = "City Bus";  // the bus's loadout key: its object's name

  CustomizationTest() {
    Debug::SetStderrEnabled(false);
    content::RegisterVehicleAssets();
    PlayerPrefs::DeleteAll();
  }
  ~CustomizationTest() override {
    PlayerPrefs::DeleteAll();
    Debug::SetStderrEnabled(true);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  // The bus on flat ground, run for its first frames (its loadout applied by then).
  void SpawnBus() {
    MakeGround({{-30.0f, 0.0f}, {30.0f, 0.0f}}, 30.0f);
    bus = Instantiate(content::VehicleTemplate(content::VehicleKind::CityBus), Vector3::zero, Quaternion::identity);
    controller = bus->GetComponent<DVS_CarControllerV4>();
    customizer = bus->GetComponentInChildren<DVS_Customizer>(true);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(customizer, nullptr);
    Frames(2);
  }

  WheelCollider* FrontLeft() const { return controller->FrontLeftWheelCollider->WheelColliderComponent(); }
  WheelCollider* RearLeft() const { return controller->RearLeftWheelCollider->WheelColliderComponent(); }

  Engine engine;
  GameObject* bus = nullptr;
  DVS_CarControllerV4* controller = nullptr;
  DVS_Customizer* customizer = nullptr;
};

}  // namespace cw::testing
