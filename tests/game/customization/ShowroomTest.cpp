// The scene side of customization on the city bus: the showroom and its drive-in trigger,
// the scene's customization manager following the player vehicle, and the paint shop's widgets.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cameras/DVS_ShowroomCamera.h"
#include "game/customization/DVS_CustomizationDemo.h"
#include "game/customization/DVS_CustomizationManager.h"
#include "game/customization/DVS_CustomizationTrigger.h"
#include "game/customization/DVS_Customizer_Decal.h"
#include "game/customization/DVS_Customizer_DecalManager.h"
#include "game/customization/DVS_Customizer_Spoiler.h"
#include "game/customization/DVS_UI_Canvas_Customizer.h"
#include "engine/ui/Slider.h"
#include "game/customization/DVS_UI_CustomizationSlider.h"
#include "game/customization/DVS_UI_Decal.h"
#include "game/customization/DVS_UI_DecalSetLocation.h"
#include "game/customization/DVS_UI_Upgrade.h"
#include "game/vehicle/DVS_API.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/game/customization/CustomizationTestSupport.h"

namespace cw::testing {
namespace {

// Puts a spawned bus in place as the registered player vehicle and then works the scene objects
// around it: the showroom and its gate, the customization manager, and the screen's buttons,
// sliders and camera controls. Those objects find the vehicle through the registration and pass
// choices to its customizer, so the tests check the vehicle or its loadout at the far end. The bus
// must be spawned before it is registered, and the frame after that runs before a test builds its
// own objects.
class ShowroomTest : public CustomizationTest {
 protected:
  void SetUp() override {
    SpawnBus();
    DVS_API::RegisterPlayerVehicle(controller, true, false);
    Frames(1);
  }
};

TEST_F(ShowroomTest, TheTriggerShowsAVehicleInAndReArmsOnlyPastTwentyMetres) {
  GameObject* spot = GameObject::Create("location");
  spot->transform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
  auto* showroom = GameObject::Create("DVS_CustomizationDemo")->AddComponent<DVS_CustomizationDemo>();
  showroom->location = spot->transform();
  GameObject* gate = GameObject::Create("Gate");
  auto* trigger = gate->AddComponent<DVS_CustomizationTrigger>();
  trigger->trigger = GameObject::Create("trigger", gate->transform());

  // Called directly with the bus's collider, so the test needs no physics contact.
  trigger->OnTriggerEnter(*bus->GetComponent<Collider>());
  // Only the child object is switched off. The gate itself stays active, so its component can go
  // on measuring the distance and re-arm later.
  EXPECT_FALSE(trigger->trigger->activeSelf());
  EXPECT_FALSE(controller->canControl);
  EXPECT_EQ(showroom->CurrentVehicle(), controller);
  // Gives control back but does not re-arm the gate: that waits for the distance.
  showroom->DisableCustomization();
  EXPECT_TRUE(controller->canControl);

  // The gate and the showroom spot are both at the origin, so z is the distance: 19 m is still
  // within the 20 m limit, 21 m is past it.
  DVS_API::Transport(controller, Vector3(0.0f, 0.0f, 19.0f), Quaternion::identity);
  Frames(2);
  EXPECT_FALSE(trigger->trigger->activeSelf());
  DVS_API::Transport(controller, Vector3(0.0f, 0.0f, 21.0f), Quaternion::identity);
  Frames(2);
  EXPECT_TRUE(trigger->trigger->activeSelf());
}

TEST_F(ShowroomTest, ATriggerWithoutAShowroomSaysSo) {
  auto* trigger = GameObject::Create("Gate")->AddComponent<DVS_CustomizationTrigger>();
  ScopedLogCapture log;
  trigger->OnTriggerEnter(*bus->GetComponent<Collider>());
  EXPECT_TRUE(log.Contains("''DVS_CustomizationDemo'' couldn't found in the scene!"));
  // With no showroom to drive into, the driver must not lose control of the vehicle.
  EXPECT_TRUE(controller->canControl);
}

TEST_F(ShowroomTest, TheSceneManagerOfCustomizationPaintsThePlayerVehicleAndItsSpoilers) {
  DVS_CustomizationManager* manager = DVS_CustomizationManager::Instance();
  // The manager takes up the registered player vehicle during a frame, so it is not asked for it
  // straight away.
  Frames(1);
  ASSERT_EQ(manager->vehicle.get(), customizer);
  manager->Spoiler(1);
  manager->Paint(Color(0.0f, 1.0f, 0.0f, 1.0f));
  // A spoiler has a renderer of its own for its body-coloured part, so painting the vehicle must
  // reach it as well as the paintwork.
  auto* wing = customizer->SpoilerManager()->spoilers[1].get();
  EXPECT_EQ(wing->bodyRenderer->sharedMaterial->color.g, 1.0f);
  EXPECT_EQ(wing->bodyRenderer->sharedMaterial->color.r, 0.0f);
  manager->UpgradeBrake();
  EXPECT_EQ(customizer->loadout.brakeLevel, 1);

  // The vehicle gone, every choice does nothing.
  Object::DestroyImmediate(bus);
  // The pointer reads as null once its object is destroyed, and the calls below have to cope with
  // that.
  EXPECT_EQ(manager->vehicle.get(), nullptr);
  manager->UpgradeBrake();
  manager->Paint(Color::red);
  manager->ChangeWheels(1);
}

TEST_F(ShowroomTest, TheUpgradeButtonShowsItsLevelAndSaysWhatIsMissing) {
  GameObject* holder = GameObject::Create("Upgrade");
  // Kept inactive until its fields are set, so that the widget first wakes with its class and
  // label in place and can show the level at once.
  holder->SetActive(false);
  auto* widget = holder->AddComponent<DVS_UI_Upgrade>();
  widget->upgradeClass = DVS_UI_Upgrade::UpgradeClass::Speed;
  widget->levelText = GameObject::Create("Level", holder->transform())->AddComponent<Text>();
  holder->SetActive(true);
  EXPECT_EQ(widget->levelText->text, "0");
  // Seven clicks against a limit of five: label and loadout must both stop at 5.
  for (int i = 0; i < 7; ++i) widget->OnClick();
  EXPECT_EQ(widget->levelText->text, "5");
  EXPECT_EQ(customizer->loadout.speedLevel, 5);

  DVS_API::DeRegisterPlayerVehicle();
  ScopedLogCapture log;
  widget->OnClick();
  EXPECT_TRUE(log.Contains("There are no any player controller vehicle in the scene yet."));
}

TEST_F(ShowroomTest, TheScreenOffersTheCategoriesThePlayerVehicleHas) {
  auto* canvas = GameObject::Create("Screen")->AddComponent<DVS_UI_Canvas_Customizer>();
  canvas->bodyPaintButton = GameObject::Create("Paint")->AddComponent<Button>();
  canvas->bodyPaintButton->gameObject()->AddComponent<Image>()->color = Color(0.2f, 0.4f, 0.9f, 1.0f);
  canvas->neonsButton = GameObject::Create("Neon")->AddComponent<Button>();
  canvas->neonsButton->gameObject()->AddComponent<Image>();
  canvas->colorClass = GameObject::Create("Colours");
  canvas->neonsClass = GameObject::Create("Neons");
  // Run by hand because the buttons and panels were assigned after the component was added, and
  // the screen has to see them.
  canvas->Awake();
  Frames(1);
  EXPECT_TRUE(canvas->bodyPaintButton->interactable);
  // Category 7 is the neons: its panel opens and the colours panel closes.
  canvas->ShowCategory(7);
  EXPECT_FALSE(canvas->colorClass->activeSelf());
  EXPECT_TRUE(canvas->neonsClass->activeSelf());
  EXPECT_EQ(canvas->neonsButton->GetComponent<Image>()->color.g, 1.0f);
  // A button that is not chosen keeps the colour its image was given, here a blue of 0.9; it is
  // not reset to a common one.
  EXPECT_EQ(canvas->bodyPaintButton->GetComponent<Image>()->color.b, 0.9f);

  DVS_API::DeRegisterPlayerVehicle();
  Frames(1);
  EXPECT_FALSE(canvas->bodyPaintButton->interactable);
}

// The screen's view controls reach the scene's showroom camera: none is no fault, and one
// made after another was destroyed is the one they reach.
TEST_F(ShowroomTest, TheScreenTurnsTheShowroomCameraAndFindsANewOneOnceTheOldIsGone) {
  auto* canvas = GameObject::Create("Screen")->AddComponent<DVS_UI_Canvas_Customizer>();
  // No showroom camera exists yet, so these two calls have nothing to reach and must simply
  // return.
  canvas->SetOrbiting(true);
  canvas->SetOrbitX(30.0f);

  auto* first = GameObject::Create("Eye")->AddComponent<DVS_ShowroomCamera>();
  first->SetEnabled(false);  // switched off (the garage's, until its screen opens) it is still the one
  canvas->SetOrbiting(false);
  canvas->SetOrbitX(120.0f);
  canvas->SetOrbitY(20.0f);
  EXPECT_FALSE(first->orbitingNow);
  EXPECT_EQ(first->orbitX, 120.0f);
  EXPECT_EQ(first->orbitY, 20.0f);

  Object::DestroyImmediate(first->gameObject());
  auto* second = GameObject::Create("Eye")->AddComponent<DVS_ShowroomCamera>();
  // Set to false first, so that true afterwards can only come from the screen's call.
  second->orbitingNow = false;
  canvas->SetOrbiting(true);
  canvas->SetOrbitY(-10.0f);
  EXPECT_TRUE(second->orbitingNow);
  EXPECT_EQ(second->orbitY, -10.0f);
  // The 120 given to the destroyed camera must not carry over to the new one.
  EXPECT_EQ(second->orbitX, 0.0f);
}

TEST_F(ShowroomTest, ADecalPlaceButtonMovesEveryDecalButtonThere) {
  auto* place = GameObject::Create("Right")->AddComponent<DVS_UI_DecalSetLocation>();
  place->location = 3;
  auto* shown = GameObject::Create("Gold")->AddComponent<DVS_UI_Decal>();
  GameObject* hidden = GameObject::Create("White");
  auto* other = hidden->AddComponent<DVS_UI_Decal>();
  // An inactive button must be moved too, or it would still aim at the old place when it is shown
  // later.
  hidden->SetActive(false);
  place->OnClick();
  EXPECT_EQ(shown->location, 3);
  EXPECT_EQ(other->location, 3);
  // The button holds a material, not a number. Its click has to end as index 2, the material's
  // place in the manager's list, stored for location 3, the right side.
  shown->material = customizer->DecalManager()->decals[2];
  shown->OnClick();
  EXPECT_EQ(customizer->loadout.decalIndexRight, 2);
  EXPECT_TRUE(customizer->DecalManager()->decalRight->gameObject()->activeSelf());
}

TEST_F(ShowroomTest, ATuningSliderOpensOnTheLoadoutAndTunesThroughTheManager) {
  Frames(1);  // the tuning record is captured at the end of the first frame
  GameObject* holder = GameObject::Create("RearSprings");
  holder->SetActive(false);
  auto* slider = holder->AddComponent<Slider>();
  // The range has to reach past the 220000 the slider is to open on.
  slider->maxValue = 500000.0f;
  auto* widget = holder->AddComponent<DVS_UI_CustomizationSlider>();
  widget->customizationClass = DVS_UI_CustomizationSlider::CustomizationClass::SuspensionSprings_Rear;
  widget->sliderValue = GameObject::Create("Value", holder->transform())->AddComponent<Text>();
  holder->SetActive(true);
  EXPECT_FLOAT_EQ(slider->value(), 220000.0f);
  // The label shows a whole number, while the value handed on below keeps its fraction.
  EXPECT_EQ(widget->sliderValue->text, "220000");
  widget->OnSlider(250000.4f);
  EXPECT_FLOAT_EQ(RearLeft()->suspensionSpring.spring, 250000.4f);
  // The live spring and the loadout must agree, which shows that the slider goes through the
  // manager and does not set the collider alone.
  EXPECT_FLOAT_EQ(customizer->loadout.customizationData.suspensionSpringForceRear, 250000.4f);
}

}  // namespace
}  // namespace cw::testing
