// The skid-mark ring and its strip mesh, and the scene's manager that keeps one strip per
// ground and breaks a strip when the ground changes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/DVS_API.h"
#include "game/vehicle/DVS_Skidmarks.h"
#include "game/vehicle/DVS_SkidmarksManager.h"
#include "tests/game/vehicle/VehicleTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace cw {
namespace {

class SkidmarksTest : public testing::VehicleTest {
 protected:
  DVS_Skidmarks* Strip(int maxMarks = 1024) {
    GameObject* object = GameObject::Create("Strip");
    object->SetActive(false);
    object->transform()->SetPosition(Vector3(5.0f, 1.0f, 5.0f));
    object->AddComponent<MeshFilter>();
    object->AddComponent<MeshRenderer>();
    auto* strip = object->AddComponent<DVS_Skidmarks>();
    strip->maxMarks = maxMarks;
    object->SetActive(true);
    return strip;
  }
  // Marks 0.5 m apart along +z from z0, one strip.
  static int Line(DVS_Skidmarks* strip, int count, float z0 = 0.0f, int previous = -1) {
    for (int i = 0; i < count; ++i) {
      previous = strip->AddMark(Vector3(1.0f, 0.0f, z0 + 0.5f * static_cast<float>(i)), Vector3::up, 0.8f, 0.3f,
                                previous);
    }
    return previous;
  }
  static int DrawnSegments(const Mesh& mesh) {
    int drawn = 0;
    for (size_t k = 0; k * 4 < mesh.vertices.size(); ++k) {
      if (mesh.vertices[k * 4] != Vector3::zero) ++drawn;
    }
    return drawn;
  }
};

TEST_F(SkidmarksTest, AStripJoinsItsMarksIntoQuadsAcrossTheWheelsWidth) {
  DVS_Skidmarks* strip = Strip();
  EXPECT_EQ(strip->transform()->position(), Vector3::zero);  // the marks are in world space
  EXPECT_EQ(Line(strip, 3), 2);
  strip->RebuildMesh();
  const Mesh& mesh = *strip->mesh();
  ASSERT_EQ(mesh.vertices.size(), 8u);  // two segments
  ASSERT_EQ(mesh.triangles.size(), 12u);
  // Lifted by the ground offset; 0.3 m across, square to the strip; left is -x heading +z.
  EXPECT_NEAR(mesh.vertices[2].y, 0.02f, 1e-5f);
  EXPECT_NEAR(mesh.vertices[2].x, 0.85f, 1e-5f);
  EXPECT_NEAR(mesh.vertices[3].x, 1.15f, 1e-5f);
  // The strip's first mark takes the second one's edges: the first segment has no length.
  EXPECT_EQ(mesh.vertices[0], mesh.vertices[2]);
  EXPECT_NEAR(mesh.colors[2].a, 0.8f, 1e-6f);
  EXPECT_EQ(mesh.colors[2].r, 0.0f);
  EXPECT_EQ(mesh.triangles[0], 0);
  EXPECT_EQ(mesh.triangles[1], 2);
  EXPECT_EQ(mesh.triangles[2], 1);
  EXPECT_FALSE(strip->meshDirty());
}

TEST_F(SkidmarksTest, InvalidMarksBreakTheStripAndCloseOnesAreNotAdded) {
  DVS_Skidmarks* strip = Strip();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    Vector3 position, normal;
    float intensity;
  } invalid[] = {
      {{1, 0, 1}, Vector3::up, -0.1f},  // negative intensity
      {Vector3::zero, Vector3::up, 0.5f},
      {{1, 0, 1}, Vector3::zero, 0.5f},
      {{1, 0, 1}, Vector3::up, nan},
      {{nan, 0, 1}, Vector3::up, 0.5f},
  };
  for (const auto& mark : invalid) EXPECT_EQ(strip->AddMark(mark.position, mark.normal, mark.intensity, 0.3f, -1), -1);
  EXPECT_EQ(strip->markCount(), 0);

  const int first = Line(strip, 2);
  // 0.3 m on is 0.09 m², under the 0.1 m² minimum: the wheel keeps its index.
  EXPECT_EQ(strip->AddMark(Vector3(1.0f, 0.0f, 0.8f), Vector3::up, 1.0f, 0.3f, first), first);
  EXPECT_EQ(strip->markCount(), 2);
  // An index this strip never gave starts a new strip rather than joining a stranger.
  strip->AddMark(Vector3(3.0f, 0.0f, 3.0f), Vector3::up, 1.0f, 0.3f, 500);
  EXPECT_EQ(strip->skidmarks[2].previousIndex, -1);
}

TEST_F(SkidmarksTest, AFullRingReusesItsOldestMarkAndDropsSegmentsThatLostTheirPredecessor) {
  DVS_Skidmarks* strip = Strip(8);
  int last = Line(strip, 8);
  strip->RebuildMesh();
  EXPECT_EQ(DrawnSegments(*strip->mesh()), 7);
  // The ninth mark lands in slot 0, over the strip's first: segment 1 loses its predecessor.
  last = Line(strip, 1, 4.0f, last);
  EXPECT_EQ(last, 8);
  EXPECT_NEAR(strip->skidmarks[0].position.z, 4.0f, 1e-5f);
  strip->RebuildMesh();
  EXPECT_EQ(DrawnSegments(*strip->mesh()), 7);  // 2..7 and 8 join; 1 does not
  EXPECT_EQ(strip->mesh()->vertices.size(), 28u);

  // Marks farther than 10 m apart are not joined: the segment's slots stay zero.
  strip->AddMark(Vector3(1.0f, 0.0f, 20.0f), Vector3::up, 1.0f, 0.3f, last);
  strip->RebuildMesh();
  EXPECT_EQ(DrawnSegments(*strip->mesh()), 6);  // the new mark replaced slot 1's, and joins nothing

  strip->ClearMarks();
  EXPECT_TRUE(strip->meshDirty());
  strip->RebuildMesh();
  EXPECT_TRUE(strip->mesh()->vertices.empty());
}

TEST_F(SkidmarksTest, AFullStripAddsAndRebuildsWithoutAllocating) {
  DVS_Skidmarks* strip = Strip();
  int last = Line(strip, 1100);
  strip->RebuildMesh();
  testing::AllocationCounter counter;
  for (int i = 0; i < 50; ++i) {
    last = strip->AddMark(Vector3(1.0f, 0.0f, 600.0f + 0.5f * static_cast<float>(i)), Vector3::up, 1.0f, 0.3f, last);
    strip->RebuildMesh();
  }
  EXPECT_EQ(counter.count(), 0);
}

TEST_F(SkidmarksTest, TheManagerKeepsAStripPerGroundAndBreaksStripsOnAGroundChange) {
  DVS_SkidmarksManager* manager = DVS_SkidmarksManager::Instance();
  const size_t grounds = DVS_GroundMaterials::Instance()->frictions.size();
  ASSERT_EQ(manager->skidmarkInstances.size(), grounds);
  ASSERT_EQ(manager->lastMarkIndexes.size(), grounds);
  DVS_Skidmarks* asphalt = manager->skidmarkInstances[0].get();
  ASSERT_NE(asphalt, nullptr);
  EXPECT_EQ(asphalt->transform()->parent(), manager->transform());
  EXPECT_EQ(asphalt->gameObject()->name(), "Skidmarks Paved(Clone)_" + DVS_GroundMaterials::Instance()->frictions[0].groundMaterial->name());

  int index = -1;
  for (int i = 0; i < 3; ++i) {
    index = manager->AddMark(Vector3(0.0f, 0.0f, 1.0f + static_cast<float>(i)), Vector3::up, 1.0f, 0.3f, index, 0);
  }
  EXPECT_EQ(index, 2);
  EXPECT_EQ(manager->lastMarkIndexes[0], 2);
  // The first mark on grass only notes the change; the next one starts a strip there.
  EXPECT_EQ(manager->AddMark(Vector3(0.0f, 0.0f, 9.0f), Vector3::up, 1.0f, 0.3f, index, 1), -1);
  EXPECT_EQ(manager->AddMark(Vector3(0.0f, 0.0f, 9.0f), Vector3::up, 1.0f, 0.3f, -1, 1), 0);
  EXPECT_EQ(manager->AddMark(Vector3(0.0f, 0.0f, 9.0f), Vector3::up, 1.0f, 0.3f, -1, 99), -1);

  Steps(1);  // the strip's mesh is rebuilt after the frame's updates
  EXPECT_EQ(asphalt->mesh()->vertices.size(), 8u);

  DVS_API::CleanSkidmarks(1);
  EXPECT_EQ(manager->skidmarkInstances[1]->markCount(), 0);
  EXPECT_EQ(asphalt->markCount(), 3);
  DVS_API::CleanSkidmarks();
  EXPECT_EQ(asphalt->markCount(), 0);
  Steps(1);
  EXPECT_TRUE(asphalt->mesh()->vertices.empty());
}

}  // namespace
}  // namespace cw
