/*
 * Checks minimap markers, which switch an icon object along with their own enabled state, and the
 * minimap camera, which hangs over a target and draws only while its listed view is active. The
 * tests change component or scene state, run a frame where the camera has to react, and read back
 * icons, transforms and culling masks. The camera's height lives in PlayerPrefs and so outlasts a
 * test, which is why the fixture deletes the key before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/MinimapCamera.h"
#include "engine/services/MinimapMarker.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace cw {
namespace {

using testing::EngineTest;

class MinimapTest : public EngineTest {
 protected:
  MinimapTest() { PlayerPrefs::DeleteKey(std::string(MinimapCamera::kHeightKey)); }
  ~MinimapTest() override { PlayerPrefs::DeleteKey(std::string(MinimapCamera::kHeightKey)); }
};

TEST_F(MinimapTest, MarkersShowTheirIconWhileEnabledAndHideItOnRequest) {
  GameObject* stop = GameObject::Create("Stop");
  GameObject* icon = GameObject::Create("Icon", stop->transform());
  auto* marker = stop->AddComponent<MinimapMarker>();
  marker->icon = icon;
  Frames(1);
  EXPECT_TRUE(icon->activeSelf());

  marker->SetEnabled(false);
  EXPECT_FALSE(icon->activeSelf());
  marker->SetEnabled(true);
  EXPECT_TRUE(icon->activeSelf());

  // The hide request is kept apart from the enabled state: disabling and enabling does not undo
  // it, only ShowItem does here.
  marker->HideItem();
  EXPECT_FALSE(icon->activeSelf());
  marker->SetEnabled(false);
  marker->SetEnabled(true);
  EXPECT_FALSE(icon->activeSelf());  // hidden stays hidden
  marker->ShowItem();
  EXPECT_TRUE(icon->activeSelf());

  // The stop switched off and on takes its icon along.
  stop->SetActive(false);
  stop->SetActive(true);
  EXPECT_TRUE(icon->activeInHierarchy());

  // With no icon assigned, HideItem logs a message instead.
  auto* bare = GameObject::Create("Bare")->AddComponent<MinimapMarker>();
  bare->HideItem();
  EXPECT_TRUE(log.Contains("There is no item to disable."));
}

TEST_F(MinimapTest, TheCameraHangsAtTheStoredHeightOverItsTargetAndDrawsOnlyForAShownView) {
  PlayerPrefs::SetFloat(std::string(MinimapCamera::kHeightKey), 150.0f);
  GameObject* coach = GameObject::Create("Coach");
  coach->transform()->SetPositionAndRotation({10.0f, 1.0f, 20.0f}, Quaternion::AboutUp(90.0f));
  GameObject* overlay = GameObject::Create("TotalMaps[0]");
  overlay->SetActive(false);
  auto* minimap = GameObject::Create("MinimapCamera")->AddComponent<MinimapCamera>();
  minimap->target = coach->transform();
  minimap->views.push_back(overlay);
  // The picture is available before any frame has run and while the overlay is still hidden.
  ASSERT_NE(minimap->Picture(), nullptr);
  Frames(1);
  EXPECT_FALSE(minimap->view()->enabled());

  overlay->SetActive(true);
  Frames(1);
  EXPECT_TRUE(minimap->view()->enabled());
  EXPECT_FLOAT_EQ(minimap->height(), 150.0f);
  const Transform* rig = minimap->transform();
  EXPECT_NEAR(rig->position().x, 10.0f, 1e-4f);
  // The stored height is added to the target's own y: 1 + 150 = 151.
  EXPECT_NEAR(rig->position().y, 151.0f, 1e-4f);
  EXPECT_NEAR(rig->forward().y, -1.0f, 1e-4f);  // straight down
  // A 90° turn about the vertical takes forward from +z to +x, so the rig's up must point along
  // +x.
  EXPECT_NEAR(rig->up().x, 1.0f, 1e-3f);        // the map's up is the coach's heading
  EXPECT_EQ(Camera::main(), nullptr);           // a texture camera is never the main one

  // Without a target it follows what the screen's last camera looks at, 9 m ahead of it.
  minimap->target = nullptr;
  auto* chase = GameObject::Create("Chase")->AddComponent<Camera>();
  auto* walking = GameObject::Create("Walking")->AddComponent<Camera>();
  // The higher depth makes this camera draw after chase, so it is the one the minimap follows.
  walking->depth = 5.0f;
  walking->transform()->SetPosition({-40.0f, 2.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(rig->position().x, -40.0f, 1e-3f);
  // Walking stands at z = 0 and looks along +z, so 9 m ahead is z = 9.
  EXPECT_NEAR(rig->position().z, 9.0f, 1e-3f);
  chase->SetEnabled(false);
  walking->SetEnabled(false);

  minimap->SetHeight(1000.0f);
  // 1000 is above the limit, and the clamped value is what gets stored.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(std::string(MinimapCamera::kHeightKey)), MinimapCamera::kHighest);

  // Another camera about to draw loses the icons' layer; the minimap keeps it.
  auto* street = GameObject::Create("Street")->AddComponent<Camera>();
  // Raising the event by hand runs the mask handling for one chosen camera at a time, without
  // drawing a frame.
  Camera::onPreRender.Invoke(street);
  Camera::onPreRender.Invoke(minimap->view());
  EXPECT_FALSE(LayerMask(static_cast<uint32_t>(street->cullingMask)).Contains(kMinimapLayer));
  EXPECT_TRUE(LayerMask(static_cast<uint32_t>(minimap->view()->cullingMask)).Contains(kMinimapLayer));
  EXPECT_EQ(LayerMask::NameToLayer("Minimap"), kMinimapLayer);
}

}  // namespace
}  // namespace cw
