// A coach's mirrors (their own mirrored picture, drawn only for the player's vehicle, culling
// inverted around their draw) and its distance detail (groups switched by the distance to the
// main camera, held past the farthest threshold and without a camera).

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "game/cameras/DVS_HoodCamera.h"
#include "game/effects/DVS_LOD.h"
#include "game/effects/DVS_Mirror.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"

namespace cw {
namespace {

using testing::TestVehicle;
using testing::VehicleTest;

class MirrorTest : public VehicleTest {
 protected:
  MirrorTest() {
    Ground(Material(content::kAsphaltMaterialPath));
    manager = DVS_Core::GetSceneManager();
    GameObject* view = GameObject::Create("Main Camera");
    view->SetTag("MainCamera");
    view->AddComponent<Camera>();
  }

  // A vehicle with one mirror: a camera looking back with the shared picture as its target,
  // and a glass showing that picture.
  struct Mirrored {
    TestVehicle v;
    Camera* camera;
    MeshRenderer* glass;
    DVS_Mirror* mirror;
  };
  Mirrored WithMirror(const Vector3& at) {
    Mirrored m;
    m.v = Vehicle({at.x, figures.restHeight(), at.z});
    m.v.object->SetActive(false);
    GameObject* glass = GameObject::Create("Glass", m.v.object->transform());
    m.glass = glass->AddComponent<MeshRenderer>();
    m.glass->sharedMaterial = &glassLook;
    GameObject* eye = GameObject::Create("Mirror", m.v.object->transform());
    eye->transform()->SetLocalEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
    m.camera = eye->AddComponent<Camera>();
    m.camera->targetTexture = &picture;
    m.camera->SetEnabled(false);
    m.mirror = eye->AddComponent<DVS_Mirror>();
    m.mirror->glass = m.glass;
    m.v.object->SetActive(true);
    return m;
  }

  DVS_SceneManager* manager = nullptr;
  RenderTexture picture{96, 160, "Picture"};
  cw::Material glassLook{Color(0.9f, 0.9f, 0.9f), "Glass"};
};

TEST_F(MirrorTest, EachMirrorDrawsItsOwnMirroredPictureOntoItsOwnGlass) {
  Mirrored a = WithMirror(Vector3::zero);
  Mirrored b = WithMirror(Vector3(10.0f, 0.0f, 0.0f));
  for (const Mirrored* m : {&a, &b}) {
    const RenderTexture* own = m->camera->targetTexture.get();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &picture);
    EXPECT_EQ(own->width, 96);
    EXPECT_EQ(own->height, 160);
    ASSERT_NE(m->glass->sharedMaterial.get(), &glassLook);
    EXPECT_EQ(m->glass->sharedMaterial->mainTexture.get(), own);
    EXPECT_EQ(m->glass->sharedMaterial->color, glassLook.color);
    // Left and right swap: the projection's x column turns round, nothing else.
    EXPECT_TRUE(m->camera->hasCustomProjection());
    const Matrix4x4 flipped = m->camera->projectionMatrix();
    EXPECT_LT(flipped.m[0], 0.0f);
    EXPECT_GT(flipped.m[5], 0.0f);
  }
  EXPECT_NE(a.camera->targetTexture.get(), b.camera->targetTexture.get());
}

TEST_F(MirrorTest, OnlyThePlayersVehicleUnderControlDrawsItsMirrorsAndCullingTurnsRoundJustAroundThem) {
  Mirrored player = WithMirror(Vector3::zero);
  Mirrored other = WithMirror(Vector3(10.0f, 0.0f, 0.0f));
  Steps(1);  // both announce themselves
  manager->RegisterPlayer(player.v.controller);
  Steps(1);
  EXPECT_TRUE(player.camera->enabled());
  EXPECT_FALSE(other.camera->enabled()) << "not the player's";
  Steps(1);
  EXPECT_EQ(player.camera->depth, 1.0f);

  struct Case {
    const char* name;
    bool canControl;
    bool external;
    bool draws;
  } cases[] = {
      {"under control", true, false, true},
      {"control taken away", false, false, false},
      {"an AI driving it", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.v.controller->canControl = c.canControl;
    player.v.controller->externalController = c.external;
    Steps(1);
    EXPECT_EQ(player.camera->enabled(), c.draws);
  }
  // The player takes the other vehicle: its mirror, at rest all along, draws from that frame.
  player.v.controller->externalController = false;
  player.v.controller->canControl = true;
  ASSERT_TRUE(other.mirror->frameHooksIdle());
  manager->RegisterPlayer(other.v.controller);
  Steps(1);
  EXPECT_TRUE(other.camera->enabled());
  EXPECT_FALSE(player.camera->enabled());

  Camera::onPreRender.Invoke(Camera::main());
  EXPECT_FALSE(GL::invertCulling);
  Camera::onPreRender.Invoke(player.camera);
  EXPECT_TRUE(GL::invertCulling);
  Camera::onPostRender.Invoke(player.camera);
  EXPECT_FALSE(GL::invertCulling);
}

TEST_F(MirrorTest, AMirrorWithoutACameraSwitchesItselfOff) {
  TestVehicle v = Vehicle({0.0f, figures.restHeight(), 0.0f});
  auto* mirror = GameObject::Create("Mirror", v.object->transform())->AddComponent<DVS_Mirror>();
  Steps(1);
  EXPECT_FALSE(mirror->enabled());
}

// ---------------------------------------------------------------- distance detail

class LodTest : public MirrorTest {
 protected:
  // A vehicle with the parts the detail groups take: its sound sources, a hood camera and a
  // running particle system; set up a physics step after it starts.
  struct Detailed {
    TestVehicle v;
    DVS_LOD* lod;
    GameObject* audio;
    GameObject* hood;
    GameObject* particles;
  };
  Detailed Build() {
    Detailed d;
    d.v = Vehicle({0.0f, figures.restHeight(), 0.0f});
    d.hood = GameObject::Create("HoodCamera", d.v.object->transform());
    d.hood->AddComponent<DVS_HoodCamera>();
    d.particles = GameObject::Create("Exhaust", d.v.object->transform());
    d.particles->AddComponent<ParticleSystem>();
    d.lod = d.v.object->AddComponent<DVS_LOD>();
    Transform* audio = d.v.object->transform()->Find("All Audio Sources");  // the controller's
    d.audio = audio ? audio->gameObject() : nullptr;
    return d;
  }
  void CameraAt(float distance) {
    Camera::main()->transform()->SetPosition(Vector3(0.0f, figures.restHeight(), distance));
    Steps(2);
  }
};

TEST_F(LodTest, LevelsFollowTheCameraDistanceAndHoldPastTheFarthestThreshold) {
  CameraAt(40.0f);
  Detailed d = Build();
  Steps(3);
  ASSERT_NE(d.audio, nullptr);
  ASSERT_EQ(d.lod->Group(1).group.size(), 3u);
  struct Step {
    float distance;
    int level;
    bool nearParts;
  } steps[] = {
      {40.0f, 2, true},    // within 25 x 2
      {150.0f, 0, false},  // within 100 x 2: the lamps and wheels only
      {250.0f, 0, false},  // past 200: the level holds
      {75.0f, 1, true},
      {30.0f, 2, true},
      {260.0f, 2, true},  // past 200 again, from near: still everything on
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.distance);
    CameraAt(step.distance);
    EXPECT_EQ(d.lod->level(), step.level);
    EXPECT_EQ(d.audio->activeSelf(), step.nearParts);
    EXPECT_EQ(d.hood->activeSelf(), step.nearParts);
    EXPECT_EQ(d.particles->activeSelf(), step.nearParts);
    EXPECT_TRUE(d.v.wheels[0]->drawSkid) << "group 0 stays on at every level";
  }
}

TEST_F(LodTest, AVehicleThatStartsFarSwitchesItsNearPartsOffAtOnceAndWithoutACameraTheLastDistanceHolds) {
  CameraAt(150.0f);
  Detailed d = Build();
  Steps(3);
  EXPECT_EQ(d.lod->level(), 0);
  EXPECT_FALSE(d.audio->activeSelf());
  EXPECT_FALSE(d.particles->activeSelf());

  // The camera goes; the vehicle drives to where it stood: the level keeps the last distance.
  Object::Destroy(Camera::main()->gameObject());
  Steps(2);
  manager->Transport(d.v.controller, Vector3(0.0f, figures.restHeight(), 150.0f), Quaternion::identity);
  Steps(2);
  EXPECT_EQ(d.lod->level(), 0);
  EXPECT_FALSE(d.audio->activeSelf());
}

}  // namespace
}  // namespace cw
