// The shared base's helpers (positioned audio sources, audio filters, wheel colliders made
// from wheel models) and the vehicle set-up checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/DVS_Core.h"
#include "game/vehicle/DVS_InitialSettings.h"
#include "game/vehicle/VehicleSetupCheck.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::AudioObjects;
using testing::VehicleTest;

// Compares each component by itself, so two points can be up to about 1.7 times the tolerance
// apart and still pass.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Fixture with a parent that is both moved and turned, so that a mix-up between local and world
// space gives a wrong position instead of passing by chance.
class AudioSourceTest : public VehicleTest {
 protected:
  AudioSourceTest() {
    parent = GameObject::Create("Parent");
    parent->transform()->SetPositionAndRotation({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    mixer = AudioMixerGroup::Create("Test Mixer");
    // 22050 samples at 44100 a second make the half second that the one-shot test waits for.
    clip = AudioClip::Create("Half Second", std::vector<float>(22050, 0.0f), 1, 44100);
  }
  GameObject* parent = nullptr;
  std::unique_ptr<AudioMixerGroup> mixer;
  std::unique_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, SourcesGoUnderOneAllAudioSourcesChildAtTheParentOrTheGivenLocalPosition) {
  // The first flag after the clip is looping; the other two start the source and make it remove
  // itself, and both are off here so the objects stay for inspection. This form takes a mixer
  // group and sits at the parent, while the next takes a local position and no mixer.
  AudioSource* first = DVS_Core::CreateAudioSource(mixer.get(), parent, "First", 5.0f, 50.0f, 0.7f, clip.get(), true,
                                                   false, false);
  AudioSource* second = DVS_Core::CreateAudioSource(parent, Vector3(0.5f, 0.0f, 2.0f), "Second", 1.0f, 15.0f, 0.5f,
                                                    clip.get(), false, false, false);

  // The second call must find and reuse the group made by the first. Without that, every sound
  // would add another child to the parent.
  ASSERT_EQ(parent->transform()->childCount(), 1);
  Transform* group = parent->transform()->GetChild(0);
  EXPECT_EQ(group->gameObject()->name(), "All Audio Sources");
  ExpectNear(group->localPosition(), Vector3::zero);
  ASSERT_EQ(group->childCount(), 2);
  EXPECT_EQ(first->transform()->parent(), group);
  EXPECT_EQ(second->transform()->parent(), group);
  EXPECT_EQ(first->gameObject()->name(), "First");

  ExpectNear(first->transform()->position(), {1.0f, 2.0f, 3.0f});
  // Compared as an angle because a quaternion and its negative are the same rotation, which a
  // check by component would reject.
  EXPECT_LT(Quaternion::Angle(first->transform()->rotation(), parent->transform()->rotation()), 0.01f);
  ExpectNear(second->transform()->localPosition(), {0.5f, 0.0f, 2.0f});
  // The parent is turned 90 degrees to the right: its local forward is world +x.
  ExpectNear(second->transform()->position(), {3.0f, 2.0f, 2.5f});

  EXPECT_EQ(first->outputAudioMixerGroup.get(), mixer.get());
  EXPECT_EQ(second->outputAudioMixerGroup.get(), nullptr);
  EXPECT_FLOAT_EQ(first->minDistance, 5.0f);
  EXPECT_FLOAT_EQ(first->maxDistance, 50.0f);
  EXPECT_FLOAT_EQ(first->volume, 0.7f);
  EXPECT_EQ(first->clip.get(), clip.get());
  EXPECT_TRUE(first->loop);
  EXPECT_FALSE(second->loop);
  // No argument sets this; 0.5 is the value the helper gives a source.
  EXPECT_FLOAT_EQ(first->dopplerLevel, 0.5f);
}

TEST_F(AudioSourceTest, BothDistancesZeroMakeA2DSourceAnyOtherA3DOne) {
  struct Case {
    float minDistance, maxDistance, spatialBlend;
  };
  // Only the pair 0 and 0 gives a flat source. One distance above zero is enough for a positioned
  // one, even {2, 0}, where the maximum is below the minimum.
  for (const Case& k : {Case{0.0f, 0.0f, 0.0f}, Case{0.0f, 10.0f, 1.0f}, Case{2.0f, 0.0f, 1.0f}, Case{5.0f, 50.0f, 1.0f}}) {
    AudioSource* source = DVS_Core::CreateAudioSource(parent, "Source", k.minDistance, k.maxDistance, 1.0f, nullptr,
                                                      false, false, false);
    EXPECT_FLOAT_EQ(source->spatialBlend, k.spatialBlend) << k.minDistance << " .. " << k.maxDistance;
  }
}

TEST_F(AudioSourceTest, PlayNowStartsItAndAFinishedOneShotGoesAfterItsClip) {
  AudioSource* playing = DVS_Core::CreateAudioSource(mixer.get(), parent, "Playing", 5.0f, 50.0f, 1.0f, clip.get(),
                                                     false, true, true);
  AudioSource* silent = DVS_Core::CreateAudioSource(mixer.get(), parent, "Silent", 5.0f, 50.0f, 1.0f, clip.get(), true,
                                                    false, false);
  // Asks to play and to remove itself but has no clip, so there is no length to wait for.
  AudioSource* clipless = DVS_Core::CreateAudioSource(parent, "Clipless", 5.0f, 50.0f, 1.0f, nullptr, false, true, true);
  EXPECT_TRUE(playing->isPlaying());
  EXPECT_TRUE(playing->playOnAwake);
  EXPECT_FALSE(silent->isPlaying());
  EXPECT_FALSE(silent->playOnAwake);

  // These handles turn false when their object is destroyed, which raw pointers can't show. They
  // have to be taken before the first step, since the source without a clip is gone after it.
  Ptr<AudioSource> oneShot = playing, noClip = clipless;
  Steps(1);
  EXPECT_TRUE(oneShot);  // half a second to go
  EXPECT_FALSE(noClip);  // no clip: gone at once
  // 0.6 s is past the end of the half-second clip.
  Run(0.6f);
  EXPECT_FALSE(oneShot);
  // The looping source never asked to be removed, so it must outlive the one-shot under the same
  // parent.
  EXPECT_EQ(AudioObjects(parent, "Silent").size(), 1u);
}

TEST_F(AudioSourceTest, FiltersAreAddedToTheSourceObjectAndAMissingSourceIsIgnored) {
  AudioSource* source = DVS_Core::CreateAudioSource(parent, "Filtered", 5.0f, 50.0f, 1.0f, nullptr, true, false, false);
  // The last argument is a whole number that ends up as the filter's resonance, 3.0.
  DVS_Core::AddHighPassFilter(source, 350.0f, 3);
  DVS_Core::AddLowPassFilter(source, 2200.0f);
  const auto* high = source->GetComponent<AudioHighPassFilter>();
  const auto* low = source->GetComponent<AudioLowPassFilter>();
  ASSERT_NE(high, nullptr);
  ASSERT_NE(low, nullptr);
  EXPECT_FLOAT_EQ(high->cutoffFrequency, 350.0f);
  EXPECT_FLOAT_EQ(high->highpassResonanceQ, 3.0f);
  EXPECT_FLOAT_EQ(low->cutoffFrequency, 2200.0f);
  // There is nothing to compare after these two calls; the test passes if they return without
  // touching the null source.
  DVS_Core::AddHighPassFilter(nullptr, 350.0f, 3);
  DVS_Core::AddLowPassFilter(nullptr, 2200.0f);
}

// ---------------------------------------------------------------- wheel colliders

class CreateWheelCollidersTest : public VehicleTest {
 protected:
  // A wheel model: a box mesh 0.7 m across and 0.3 m wide, drawn by a child of the model.
  Transform* WheelModel(std::string_view name, const Vector3& localPosition) {
    // The mesh hangs on a child of the model, not on the model itself, so the sizing has to look
    // through the children to find it.
    GameObject* model = GameObject::Create(name, vehicle->transform());
    // Set in the vehicle's own space, so the wheel keeps its place on the turned body.
    model->transform()->SetLocalPosition(localPosition);
    GameObject* tyre = GameObject::Create("Tyre", model->transform());
    tyre->AddComponent<MeshFilter>()->sharedMesh = tyreMesh.get();
    tyre->AddComponent<MeshRenderer>();
    return model->transform();
  }

  // Wakes the vehicle first and gives it wheel models afterwards, so no wheel collider exists
  // until a test calls CreateWheelColliders.
  CreateWheelCollidersTest() {
    tyreMesh = std::make_unique<Mesh>();
    // Two opposite corners are enough to span the bounds: 0.3 wide, 0.7 high and 0.7 long. Half
    // the height gives the radius of 0.35 expected below; taking the width by mistake would give
    // 0.15.
    tyreMesh->vertices = {{-0.15f, -0.35f, -0.35f}, {0.15f, 0.35f, 0.35f}};
    tyreMesh->RecalculateBounds();
    vehicle = GameObject::Create("Coach");
    vehicle->SetActive(false);
    vehicle->AddComponent<Rigidbody>();
    controller = vehicle->AddComponent<DVS_CarControllerV4>();
    // Set while the object is inactive, so it already holds when the controller wakes.
    controller->overrideBehavior = true;
    vehicle->SetActive(true);
    // Moved and turned by 30 degrees on purpose. On an unturned vehicle at the origin, local and
    // world positions would agree and hide a mistake between them.
    vehicle->transform()->SetPositionAndRotation({10.0f, 1.0f, -4.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f));
    controller->FrontLeftWheelTransform = WheelModel("FL", {-1.1f, -0.5f, 2.9f});
    controller->FrontRightWheelTransform = WheelModel("FR", {1.1f, -0.5f, 2.9f});
    controller->RearLeftWheelTransform = WheelModel("RL", {-1.1f, -0.5f, -1.5f});
    controller->RearRightWheelTransform = WheelModel("RR", {1.1f, -0.5f, -1.5f});
  }

  std::unique_ptr<Mesh> tyreMesh;
  GameObject* vehicle = nullptr;
  DVS_CarControllerV4* controller = nullptr;
};

TEST_F(CreateWheelCollidersTest, TwoExtraRearWheelsMakeSixWheelsTheLastTwoExtra) {
  // A third axle 1.4 m behind the rear one. The order, left then right, is the order in which the
  // extra colliders must come out.
  controller->ExtraRearWheelsTransform = {WheelModel("RL2", {-1.1f, -0.5f, -2.9f}), WheelModel("RR2", {1.1f, -0.5f, -2.9f})};
  // Kept from before the call, so the test can tell if the vehicle is left turned differently
  // afterwards.
  const Quaternion turned = vehicle->transform()->rotation();

  controller->CreateWheelColliders();

  Transform* holder = vehicle->transform()->Find("Wheel Colliders");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->childCount(), 6);
  // Children come back in hierarchy order, so the indexes check the order of creation too: the
  // four main wheels first, from front left to rear right, then the extra ones.
  const auto wheels = vehicle->GetComponentsInChildren<DVS_WheelCollider>(true);
  ASSERT_EQ(wheels.size(), 6u);
  EXPECT_EQ(controller->FrontLeftWheelCollider.get(), wheels[0]);
  EXPECT_EQ(controller->RearRightWheelCollider.get(), wheels[3]);
  ASSERT_EQ(controller->ExtraRearWheelsCollider.size(), 2u);
  EXPECT_EQ(controller->ExtraRearWheelsCollider[0].get(), wheels[4]);
  EXPECT_EQ(controller->ExtraRearWheelsCollider[1].get(), wheels[5]);
  // Each collider takes the name of its model, which is how a wheel is told apart in the
  // hierarchy.
  EXPECT_EQ(controller->ExtraRearWheelsCollider[0]->name(), "RL2");
  EXPECT_EQ(controller->ExtraRearWheelsCollider[1]->name(), "RR2");
  EXPECT_EQ(controller->FrontRightWheelCollider->name(), "FR");

  const DVS_InitialSettings* initial = DVS_InitialSettings::Instance();
  for (DVS_WheelCollider* wheel : wheels) {
    const WheelCollider* c = wheel->WheelColliderComponent();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->radius, 0.35f, 1e-4f);
    // Most figures are compared with the shared initial settings, so changing those settings does
    // not break the test. The target position of 0.5, mass of 40 and damping rate of 1 are fixed
    // numbers and would need changing here.
    EXPECT_FLOAT_EQ(c->suspensionSpring.spring, initial->suspensionSpring);
    EXPECT_FLOAT_EQ(c->suspensionSpring.damper, initial->suspensionDamping);
    EXPECT_FLOAT_EQ(c->suspensionSpring.targetPosition, 0.5f);
    EXPECT_FLOAT_EQ(c->suspensionDistance, initial->suspensionDistance);
    EXPECT_FLOAT_EQ(c->forceAppPointDistance, initial->forceAppPoint);
    EXPECT_FLOAT_EQ(c->mass, 40.0f);
    EXPECT_FLOAT_EQ(c->wheelDampingRate, 1.0f);
    EXPECT_FLOAT_EQ(c->forwardFriction.extremumSlip, initial->forwardExtremumSlip);
    EXPECT_FLOAT_EQ(c->forwardFriction.stiffness, initial->forwardStiffness);
    EXPECT_FLOAT_EQ(c->sidewaysFriction.extremumSlip, initial->sidewaysExtremumSlip);
    EXPECT_FLOAT_EQ(c->sidewaysFriction.asymptoteValue, initial->sidewaysAsymptoteValue);
    // Every collider must point the way the vehicle does, or its wheel would roll at an angle to
    // the body.
    EXPECT_LT(Quaternion::Angle(wheel->transform()->rotation(), turned), 0.01f);
  }
  // Each collider sits at the centre of its model, wherever the vehicle is turned.
  ExpectNear(controller->ExtraRearWheelsCollider[1]->transform()->position(),
             controller->ExtraRearWheelsTransform[1]->position());
  // World positions are compared. For the front left wheel, turning (-1.1, -0.5, 2.9) by 30
  // degrees and adding the vehicle's place gives about (10.50, 0.50, -0.94).
  ExpectNear(controller->FrontLeftWheelCollider->transform()->position(), controller->FrontLeftWheelTransform->position());
  EXPECT_LT(Quaternion::Angle(vehicle->transform()->rotation(), turned), 0.01f);
}

TEST_F(CreateWheelCollidersTest, AMissingWheelModelStopsWithTheMessage) {
  // One model of the four is enough to stop the whole set-up. Nothing may be half made: neither
  // the holder nor colliders for the three models that are present.
  controller->RearLeftWheelTransform = nullptr;
  controller->CreateWheelColliders();
  // The text is matched exactly as the controller logs it, spelling included.
  EXPECT_TRUE(log.Contains("You haven't choosen your Wheel Models. Please select all of your Wheel Models before "
                           "creating Wheel Colliders. Script needs to know their sizes and positions, aye?"));
  EXPECT_EQ(vehicle->transform()->Find("Wheel Colliders"), nullptr);
  EXPECT_TRUE(vehicle->GetComponentsInChildren<DVS_WheelCollider>(true).empty());
}

// ---------------------------------------------------------------- set-up checks

class VehicleSetupCheckTest : public VehicleTest {};

TEST_F(VehicleSetupCheckTest, ContradictingEngineAndGearboxFiguresAreNamed) {
  testing::TestVehicle v = Vehicle({0.0f, 10.0f, 0.0f});
  DVS_CarControllerV4& c = *v.controller;
  // A consistent set to start from: 800 < 3500 < 6500 < 7000, with wide gaps between the limits
  // and between the shift points. It must give no message, or the cases below would prove little.
  c.minEngineRPM = 800.0f;
  c.maxEngineRPM = 7000.0f;
  c.gearShiftDownRPM = 3500.0f;
  c.gearShiftUpRPM = 6500.0f;
  EXPECT_TRUE(VehicleSetupCheck::CheckConfiguration(c).empty());

  struct Case {
    float minRPM, maxRPM, downRPM, upRPM;
    std::string_view message;
  };
  // Each row is built to bring up the message beside it, though it may bring up others. In the
  // first, for example, the up-shift at 6500 is also above the maximum of 6000. The last two keep
  // the right order but sit too close: 700 between the engine limits, and 200 between the shift
  // points.
  const Case cases[] = {
      {7000.0f, 6000.0f, 6200.0f, 6500.0f, "Min engine RPM must be lower than max engine RPM!"},
      {800.0f, 7000.0f, 6600.0f, 6500.0f, "Gear shift down RPM must be lower than gear shift up RPM!"},
      {800.0f, 7000.0f, 700.0f, 6500.0f, "Gear shift down RPM must be higher than min engine RPM!"},
      {800.0f, 7000.0f, 3500.0f, 7100.0f, "Gear shift up RPM must be lower than max engine RPM!"},
      {800.0f, 1500.0f, 900.0f, 1400.0f, "Max and min engine RPMs are too close to each other!"},
      {800.0f, 7000.0f, 6300.0f, 6500.0f, "Gear shift up and down RPMs are too close to each other!"},
  };
  for (const Case& k : cases) {
    // All four figures are written for each case, so nothing carries over from the row before.
    c.minEngineRPM = k.minRPM;
    c.maxEngineRPM = k.maxRPM;
    c.gearShiftDownRPM = k.downRPM;
    c.gearShiftUpRPM = k.upRPM;
    const std::vector<std::string> messages = VehicleSetupCheck::CheckConfiguration(c);
    // Looks for the message anywhere in the list instead of comparing the whole list, because one
    // bad figure can break several rules at once.
    EXPECT_NE(std::find(messages.begin(), messages.end(), k.message), messages.end()) << k.message;
  }
}

TEST_F(VehicleSetupCheckTest, TroublesomeCollidersAndBodiesAreListed) {
  testing::TestVehicle v = Vehicle({0.0f, 10.0f, 0.0f});
  // The ordinary test vehicle must pass first; then each entry found later can only come from the
  // changes made below.
  EXPECT_TRUE(VehicleSetupCheck::HasColliders(v.controller));
  EXPECT_TRUE(VehicleSetupCheck::GetTriggerMeshColliders(v.controller).empty());
  EXPECT_TRUE(VehicleSetupCheck::GetSphereColliders(v.controller).empty());
  EXPECT_TRUE(VehicleSetupCheck::GetChildRigidbodies(v.controller).empty());
  EXPECT_TRUE(VehicleSetupCheck::GetMisalignedWheelColliders(v.controller).empty());

  // One child carries three of the problems at once: a sphere collider, a mesh collider used as a
  // trigger and a second rigid body. Each check must pick out its own kind and report it once.
  GameObject* part = GameObject::Create("Loose Part", v.object->transform());
  part->AddComponent<SphereCollider>();
  part->AddComponent<MeshCollider>()->isTrigger = true;
  part->AddComponent<Rigidbody>();
  // A turn of 2 degrees is already enough to be listed. A different wheel gets the zero suspension
  // distance, so the two lists can't be confused.
  v.wheels[1]->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 2.0f, 0.0f));
  v.collider(3)->suspensionDistance = 0.0f;
  EXPECT_EQ(VehicleSetupCheck::GetSphereColliders(v.controller).size(), 1u);
  EXPECT_EQ(VehicleSetupCheck::GetTriggerMeshColliders(v.controller).size(), 1u);
  EXPECT_EQ(VehicleSetupCheck::GetChildRigidbodies(v.controller).size(), 1u);
  const auto turned = VehicleSetupCheck::GetMisalignedWheelColliders(v.controller);
  ASSERT_EQ(turned.size(), 1u);
  // Comparing with the collider itself shows that the right wheel is reported, not just that there
  // is one.
  EXPECT_EQ(turned[0], v.collider(1));
  // A suspension distance of zero counts as unsized even though the wheel's other figures are
  // untouched.
  const auto unsized = VehicleSetupCheck::GetUnsizedWheelColliders(v.controller);
  ASSERT_EQ(unsized.size(), 1u);
  EXPECT_EQ(unsized[0], v.collider(3));
}

}  // namespace
}  // namespace cw
