// The city bus's customizer: what start-up applies, each manager's change and its save, the
// loadout deleted, and a stored loadout that is not one.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/DVS_ChangableWheels.h"
#include "game/customization/DVS_Customizer_Engine.h"
#include "game/customization/DVS_Customizer_NeonManager.h"
#include "game/customization/DVS_Customizer_Paint.h"
#include "game/customization/DVS_Customizer_Siren.h"
#include "game/customization/DVS_Customizer_Spoiler.h"
#include "game/vehicle/DVS_BoundsUtility.h"
#include "tests/game/customization/CustomizationTestSupport.h"

namespace cw::testing {
namespace {

// Spawns a real bus through the shared fixture, changes it through the customizer's managers, and
// compares two results: the live vehicle (controller figures, wheel colliders, materials, active
// parts) and the loadout text that ends up in PlayerPrefs under kKey. The order inside a test
// matters, because start-up reads the stored loadout: a test that wants one must write it before
// SpawnBus. Start-up also saves by itself, so a stored record after spawning does not prove that a
// later call wrote it.
constexpr float kAuthoredTorque = 1700.0f;  // N·m, the city bus's figures
constexpr float kAuthoredFinalRatio = 5.0f;
constexpr float kAuthoredTarget = 0.3f;  // the spring's rest point
constexpr float kAuthoredTravel = 0.35f;  // m

// Gives the material held by the first paint entry, not the one on display. Set beside
// PaintworkColour it shows whether painting changed the bus's own copy or the shared material. The
// entry is read unchecked, so the bus must have at least one.
Material* BodyPaint(DVS_Customizer& customizer) {
  return customizer.PaintManager()->paints[0]->paintMaterial.get();
}

// The colour the bus's paintwork shows now (its own copy of the paint material, once painted).
Color PaintworkColour(GameObject* bus) {
  for (MeshRenderer* renderer : bus->GetComponentsInChildren<MeshRenderer>(true)) {
    if (renderer->gameObject()->name() == "Paintwork" && renderer->sharedMaterial) return renderer->sharedMaterial->color;
  }
  // With no matching renderer the helper still returns a colour, so a lost Paintwork object shows
  // up as a failed comparison in the calling test and not as a crash.
  return Color::clear;
}

TEST_F(CustomizationTest, AFreshBusKeepsItsAuthoredStateAndSavesItsCapturedTuning) {
  SpawnBus();
  EXPECT_FLOAT_EQ(controller->maxEngineTorque, kAuthoredTorque);
  EXPECT_FLOAT_EQ(controller->finalRatio, kAuthoredFinalRatio);
  // Capture and apply round-trip: the authored 0.3 stays 0.3 (it used to flip to 0.7 and sit
  // the body 0.14 m lower); the loadout holds it as a ride height, 1 − 0.3.
  EXPECT_FLOAT_EQ(FrontLeft()->suspensionSpring.targetPosition, kAuthoredTarget);
  EXPECT_FLOAT_EQ(RearLeft()->suspensionSpring.targetPosition, kAuthoredTarget);
  EXPECT_NEAR(customizer->loadout.customizationData.suspensionTargetFront, 1.0f - kAuthoredTarget, 1e-6f);
  EXPECT_FLOAT_EQ(FrontLeft()->suspensionDistance, kAuthoredTravel);
  // Only the hidden copy of the bus's own wheel is new.
  GameObject* own = customizer->WheelManager()->DefaultWheelObject();
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->activeSelf());
  EXPECT_EQ(PaintworkColour(bus).r, BodyPaint(*customizer)->color.r);
  // -1 stands for no rim set chosen. Making the hidden copy of the bus's own wheel must not count
  // as a choice.
  EXPECT_EQ(customizer->loadout.wheel, -1);
  // The tuning's start-up commits saved the captured record.
  const auto stored = DVS_Customizer_Loadout::FromJson(PlayerPrefs::GetString(kKey));
  // ASSERT and not EXPECT, since the next line dereferences the optional.
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(stored->customizationData.initialized);
}

TEST_F(CustomizationTest, UpgradesMoveTheirValueToTheEfficiencyAndStopAtFive) {
  SpawnBus();
  DVS_Customizer_UpgradeManager* upgrades = customizer->UpgradeManager();
  for (int i = 0; i < 5; ++i) upgrades->UpgradeEngine();
  // The five levels together are worth 20%: 1700 × 1.2 = 2040.
  EXPECT_NEAR(controller->maxEngineTorque, kAuthoredTorque * 1.2f, 0.01f);
  // A sixth upgrade must change neither the level nor the torque.
  upgrades->UpgradeEngine();
  EXPECT_EQ(upgrades->EngineLevel(), 5);
  EXPECT_NEAR(controller->maxEngineTorque, kAuthoredTorque * 1.2f, 0.01f);
  for (int i = 0; i < 5; ++i) upgrades->UpgradeSpeed();
  // Speed divides the final ratio where the engine upgrade multiplies its torque: 5.0 / 1.1 is
  // about 4.545.
  EXPECT_NEAR(controller->finalRatio, kAuthoredFinalRatio / 1.1f, 1e-4f);
  EXPECT_EQ(DVS_Customizer_Loadout::FromJson(PlayerPrefs::GetString(kKey))->engineLevel, 5);
  upgrades->SetEngineLevel(5);  // only levels up to 4 are set this way
  upgrades->SetEngineLevel(2);
  // Each level adds a fifth of the full 20%, so level 2 gives 8%: 1700 × 1.08 = 1836. Coming down
  // from level 5 also shows that the figure is worked out from the authored torque and not from
  // the current one.
  EXPECT_NEAR(controller->maxEngineTorque, kAuthoredTorque * 1.08f, 0.01f);
  upgrades->Restore();
  EXPECT_FLOAT_EQ(controller->maxEngineTorque, kAuthoredTorque);
  EXPECT_EQ(upgrades->EngineLevel(), 0);
}

TEST_F(CustomizationTest, TuningSettersClampAndStoreWhatThePlayerSet) {
  SpawnBus();
  DVS_Customizer_CustomizationManager* tuning = customizer->CustomizationManager();
  // The setter takes a ride height, while the spring wants its rest point, which runs the other
  // way: 1 − 0.3 = 0.7 goes to the collider and the record keeps the 0.3.
  tuning->SetFrontSuspensionTarget(0.3f);
  EXPECT_FLOAT_EQ(FrontLeft()->suspensionSpring.targetPosition, 0.7f);
  EXPECT_FLOAT_EQ(tuning->customizationData.suspensionTargetFront, 0.3f);
  // 1.7 is clamped to 1 before it is turned round, so the spring gets 1 − 1 = 0 and not −0.7.
  tuning->SetRearSuspensionTarget(1.7f);
  EXPECT_FLOAT_EQ(RearLeft()->suspensionSpring.targetPosition, 0.0f);
  // Travel has a floor of 0.05 m. The stored value checked further down is the clamped 0.05, not
  // the 0.005 asked for.
  tuning->SetFrontSuspensionDistance(0.005f);
  EXPECT_FLOAT_EQ(FrontLeft()->suspensionDistance, 0.05f);
  tuning->SetRearSpringForce(300000.0f);
  // Spring and damper share one struct, so a new force must still leave the damper at 18000.
  EXPECT_FLOAT_EQ(controller->RearRightWheelCollider->WheelColliderComponent()->suspensionSpring.spring, 300000.0f);
  EXPECT_FLOAT_EQ(controller->RearRightWheelCollider->WheelColliderComponent()->suspensionSpring.damper, 18000.0f);
  tuning->SetFrontCamber(-2.0f);
  EXPECT_FLOAT_EQ(controller->FrontRightWheelCollider->camber, -2.0f);
  // Nothing here asks for a save: the setters commit their changes themselves.
  const auto stored = DVS_Customizer_Loadout::FromJson(PlayerPrefs::GetString(kKey));
  EXPECT_FLOAT_EQ(stored->customizationData.suspensionDistanceFront, 0.05f);
  EXPECT_FLOAT_EQ(stored->customizationData.cambersFront, -2.0f);
}

TEST_F(CustomizationTest, ARimSetGoesOnEveryWheelMirroredOnTheRight) {
  SpawnBus();
  customizer->WheelManager()->UpdateWheel(2);
  GameObject* rim = DVS_ChangableWheels::Instance()->wheels[2].wheel.get();
  // The collider radius is expected to follow the rim's size, so it is measured from the rim's own
  // bounds and not written as a number.
  const float radius = DVS_BoundsUtility::GetMaxBoundsExtent(rim->transform());
  for (DVS_WheelCollider* wheel : controller->AllWheelColliders()) {
    Transform* model = wheel->wheelModel.get();
    int shown = 0;
    float scaleX = 0.0f;
    // Wheel models that were replaced may stay as inactive children, so only active ones are
    // counted. More than one would mean that an old wheel still shows through the new one.
    for (int i = 0; i < model->childCount(); ++i) {
      GameObject* child = model->GetChild(i)->gameObject();
      if (!child->activeSelf()) continue;
      ++shown;
      scaleX = child->transform()->localScale().x;
    }
    EXPECT_EQ(shown, 1) << wheel->gameObject()->name();
    // A positive local x is the right side, where the rim is flipped by a scale of −1 so that its
    // outer face points outward.
    EXPECT_EQ(scaleX, model->localPosition().x > 0.0f ? -1.0f : 1.0f) << wheel->gameObject()->name();
    EXPECT_FLOAT_EQ(wheel->WheelColliderComponent()->radius, radius);
  }
  EXPECT_EQ(customizer->loadout.wheel, 2);
  ScopedLogCapture log;
  // An index past the rim list must end in a log line and not in a read beyond the list.
  customizer->WheelManager()->UpdateWheel(9);
  EXPECT_TRUE(log.Contains("DVSP_ChangableWheels doesn't have that wheelIndex numbered 9"));
}

TEST_F(CustomizationTest, TakingTheSpoilerOffSavesNothingButTakingTheSirenOffSaves) {
  SpawnBus();
  customizer->SpoilerManager()->Upgrade(1);
  customizer->SirenManager()->Upgrade(0);
  EXPECT_TRUE(customizer->SpoilerManager()->spoilers[1]->gameObject()->activeSelf());
  // Fitting the two parts has already saved. Removing the key makes its return proof that the call
  // just made did the saving.
  PlayerPrefs::DeleteKey(kKey);
  customizer->SpoilerManager()->Upgrade(-1);
  EXPECT_FALSE(customizer->SpoilerManager()->spoilers[1]->gameObject()->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
  customizer->SirenManager()->Upgrade(-1);
  EXPECT_FALSE(customizer->SirenManager()->sirens[0]->gameObject()->activeSelf());
  ASSERT_TRUE(PlayerPrefs::HasKey(kKey));
  EXPECT_EQ(DVS_Customizer_Loadout::FromJson(PlayerPrefs::GetString(kKey))->siren, -1);
}

TEST_F(CustomizationTest, AStoredLoadoutIsWornFromTheFirstFrame) {
  DVS_Customizer_Loadout loadout;
  loadout.paint = Color(0.0f, 0.0f, 1.0f, 1.0f);
  loadout.wheel = 1;
  loadout.engineLevel = 5;
  loadout.spoiler = 0;
  loadout.neonIndex = 2;
  // Has to come before SpawnBus, as the customizer reads the key while starting up.
  PlayerPrefs::SetString(kKey, loadout.ToJson());
  SpawnBus();
  EXPECT_EQ(PaintworkColour(bus).b, 1.0f);
  EXPECT_EQ(PaintworkColour(bus).r, 0.0f);
  EXPECT_NE(BodyPaint(*customizer)->color.r, 0.0f);  // the shared material keeps the livery
  // The stored level 5 acts like five upgrades made by hand: 1700 × 1.2 = 2040.
  EXPECT_NEAR(controller->maxEngineTorque, kAuthoredTorque * 1.2f, 0.01f);
  EXPECT_TRUE(customizer->SpoilerManager()->spoilers[0]->gameObject()->activeSelf());
  EXPECT_TRUE(customizer->NeonManager() != nullptr);
  EXPECT_EQ(customizer->WheelManager()->wheelIndex, 1);
}

TEST_F(CustomizationTest, DeletingTheLoadoutBringsTheAuthoredBusBack) {
  SpawnBus();
  // Taken before painting, because the colour on show is what Delete has to bring back.
  const Color authored = PaintworkColour(bus);
  customizer->PaintManager()->Paint(Color(0.0f, 1.0f, 0.0f, 1.0f));
  customizer->WheelManager()->UpdateWheel(3);
  customizer->UpgradeManager()->UpgradeEngine();
  customizer->CustomizationManager()->SetFrontSuspensionTarget(1.0f);
  customizer->CustomizationManager()->SetRearSpringForce(100000.0f);
  customizer->Delete();
  EXPECT_EQ(PaintworkColour(bus).g, authored.g);
  EXPECT_FLOAT_EQ(controller->maxEngineTorque, kAuthoredTorque);
  EXPECT_FLOAT_EQ(FrontLeft()->suspensionSpring.targetPosition, kAuthoredTarget);
  // The authored rear spring force, in place of the 100000 set above.
  EXPECT_FLOAT_EQ(RearLeft()->suspensionSpring.spring, 220000.0f);
  // The radius of the bus's own wheel: Delete must undo the collider size that came with rim set
  // 3, not just the visible model.
  EXPECT_FLOAT_EQ(FrontLeft()->radius, 0.55f);
  EXPECT_EQ(customizer->loadout.wheel, -1);
  // The tuning's restore commits: the fresh loadout is stored again with the authored tuning.
  const auto stored = DVS_Customizer_Loadout::FromJson(PlayerPrefs::GetString(kKey));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->engineLevel, 0);
  // A default loadout has paint with alpha 0, which reads as no paint chosen.
  EXPECT_FALSE(stored->PaintChosen());
  EXPECT_NEAR(stored->customizationData.suspensionTargetFront, 1.0f - kAuthoredTarget, 1e-6f);
}

TEST_F(CustomizationTest, AStoredTextThatIsNoLoadoutIsKeptAsideAndTheBusStaysAuthored) {
  // Cut off in the middle of a member name, after a complete wheel and engineLevel. If a reader
  // kept what it had parsed so far, the torque and wheel checks below would fail.
  const std::string broken = R"({"paint":{"r":0,"g":0,"b":1,"a":1},"wheel":2,"engineLevel":5,"spoi)";
  PlayerPrefs::SetString(kKey, broken);
  // The capture must be open before the bus spawns, since the message is logged during start-up.
  ScopedLogCapture log;
  SpawnBus();
  size_t lines = 0;
  // Each entry that names the key adds 1, so the total shows the fault is reported once and not
  // again by each manager.
  for (const auto& entry : log.sink().entries()) lines += entry.message.find("City Bus") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  EXPECT_TRUE(log.Contains("The customization loadout under \"City Bus\" is not valid JSON"));
  EXPECT_FLOAT_EQ(controller->maxEngineTorque, kAuthoredTorque);
  EXPECT_EQ(customizer->loadout.wheel, -1);
  // The start-up's own save wrote a good loadout under the key; the broken text stays beside it.
  EXPECT_EQ(PlayerPrefs::GetString(DVS_Customizer::BrokenKey(kKey)), broken);
  EXPECT_TRUE(DVS_Customizer_Loadout::FromJson(PlayerPrefs::GetString(kKey)).has_value());
}

TEST_F(CustomizationTest, IndexesBeyondTheBusPartsShowNothing) {
  // The indexes lie past the bus's part lists. Decal and neon have no check of their own here:
  // start-up just has to get through them.
  DVS_Customizer_Loadout loadout;
  loadout.spoiler = 7;
  loadout.siren = 40;
  loadout.decalIndexLeft = 12;
  loadout.neonIndex = 9;
  loadout.engineLevel = 9;  // above 5: ignored
  PlayerPrefs::SetString(kKey, loadout.ToJson());
  SpawnBus();
  for (const auto& spoiler : customizer->SpoilerManager()->spoilers) EXPECT_FALSE(spoiler->gameObject()->activeSelf());
  for (const auto& siren : customizer->SirenManager()->sirens) EXPECT_FALSE(siren->gameObject()->activeSelf());
  // A level above 5 is dropped, not lowered to 5: the torque stays at 1700 and does not become
  // 2040.
  EXPECT_EQ(customizer->UpgradeManager()->EngineLevel(), 0);
  EXPECT_FLOAT_EQ(controller->maxEngineTorque, kAuthoredTorque);
}

}  // namespace
}  // namespace cw::testing
