// The navigation mesh: built from a small ground with a block in the middle, paths round
// the block, targets off the mesh, the cache file, and corners kept to the lanes.

#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace cw {
namespace {

// Eight corners of an axis-aligned box, in the order NavMeshGeometry::AddBox takes.
void AddBox(NavMeshGeometry& geometry, const Vector3& min, const Vector3& max) {
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    corners[i] = Vector3((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
  }
  geometry.AddBox(corners);
}

class NavMeshTest : public ::testing::Test {
 protected:
  NavMeshTest() {
    // A 40 m square ground with its top at 0 and a 6 m block, 1.5 m tall, in the middle
    // (lower than an agent, so nothing walkable is left under its top).
    AddBox(geometry, Vector3(-20, -1, -20), Vector3(20, 0, 20));
    AddBox(geometry, Vector3(-3, 0, -3), Vector3(3, 1.5f, 3));
    settings.boundsMin = Vector3(-21, -2, -21);
    settings.boundsMax = Vector3(21, 4, 21);
    settings.cellSize = 0.25f;
    settings.agentRadius = 1.0f;
    char pattern[] = "/tmp/cw-navmesh-XXXXXX";
    dir = mkdtemp(pattern);
  }
  ~NavMeshTest() override { std::filesystem::remove_all(dir); }

  NavMeshGeometry geometry;
  NavMeshBuildSettings settings;
  std::string dir;
};

float Length(const NavMeshPath& path) {
  float total = 0.0f;
  for (size_t i = 1; i < path.corners.size(); ++i) total += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return total;
}

TEST_F(NavMeshTest, APathAcrossTheGroundGoesRoundTheBlockKeepingTheAgentsRadiusOff) {
  NavMesh mesh;
  std::string error;
  ASSERT_TRUE(mesh.Build(geometry, settings, error)) << error;
  EXPECT_GT(mesh.polygonCount(), 0);
  NavMeshPath path;
  ASSERT_TRUE(mesh.CalculatePath(Vector3(-15, 0, 0), Vector3(15, 0, 0), 1.0f, path));
  ASSERT_GE(path.corners.size(), 3u) << "straight through the block";
  EXPECT_GT(Length(path), 30.5f);
  EXPECT_NEAR(path.corners.back().x, 15.0f, 0.3f);
  for (const Vector3& corner : path.corners) {
    const bool inBlock = std::fabs(corner.x) < 3.9f && std::fabs(corner.z) < 3.9f;
    EXPECT_FALSE(inBlock) << corner.x << ", " << corner.z;
  }
  // Nothing at the block's foot; its top is walkable but out of reach.
  Vector3 onMesh;
  EXPECT_FALSE(mesh.SamplePosition(Vector3(0, 0, 0), 0.5f, onMesh));
  EXPECT_TRUE(mesh.SamplePosition(Vector3(0, 1.5f, 0), 0.5f, onMesh));
  EXPECT_FALSE(mesh.CalculatePath(Vector3(-15, 0, 0), Vector3(0, 1.5f, 0), 1.0f, path)) << "up the block";
  EXPECT_FALSE(mesh.CalculatePath(Vector3(-15, 0, 0), Vector3(60, 0, 0), 1.0f, path)) << "off the ground";
}

TEST_F(NavMeshTest, TheCacheReadsBackForItsKeyAndIsRefusedForAnotherOrWhenDamaged) {
  NavMesh built;
  std::string error;
  ASSERT_TRUE(built.Build(geometry, settings, error)) << error;
  const std::string path = dir + "/nav.bin";
  ASSERT_TRUE(built.Save(path, 42u, error)) << error;

  NavMesh read;
  ASSERT_TRUE(read.Load(path, 42u, error)) << error;
  EXPECT_EQ(read.polygonCount(), built.polygonCount());
  NavMeshPath route;
  EXPECT_TRUE(read.CalculatePath(Vector3(-15, 0, 0), Vector3(15, 0, 0), 1.0f, route));

  EXPECT_FALSE(read.Load(path, 43u, error));
  EXPECT_NE(error.find("other geometry"), std::string::npos) << error;
  EXPECT_FALSE(read.built());

  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 40);
  EXPECT_FALSE(read.Load(path, 42u, error));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  std::ofstream(path, std::ios::trunc) << "not a mesh";
  EXPECT_FALSE(read.Load(path, 42u, error));
  EXPECT_FALSE(read.Load(dir + "/missing.bin", 42u, error));
}

TEST_F(NavMeshTest, ACornerMovesOntoTheLaneItsPathRunsAlongAndAtATurnOntoTheLanesCrossing) {
  // A road north along x = 0 and one east along z = 50, right-hand lanes 2 m off each centre.
  NavMesh mesh;
  mesh.lanes = {{Vector3(2, 0, -100), Vector3(2, 0, 100)},     // north
                {Vector3(-2, 0, 100), Vector3(-2, 0, -100)},   // south
                {Vector3(-100, 0, 48), Vector3(100, 0, 48)},   // east
                {Vector3(100, 0, 52), Vector3(-100, 0, 52)}};  // west
  Vector3 moved;
  // Heading north then turning left (west) round the inner corner: onto the north lane and the west lane.
  const Vector3 west(-30, 0, 52);
  ASSERT_TRUE(mesh.KeepToLanes(Vector3(1, 0, 0), Vector3(-3.5f, 0, 46.5f), &west, moved));
  EXPECT_NEAR(moved.x, 2.0f, 1e-4f);
  EXPECT_NEAR(moved.z, 52.0f, 1e-4f);
  // Heading north then right (east): the north lane meets the east lane.
  const Vector3 east(30, 0, 48);
  ASSERT_TRUE(mesh.KeepToLanes(Vector3(1, 0, 0), Vector3(3.5f, 0, 46.5f), &east, moved));
  EXPECT_NEAR(moved.x, 2.0f, 1e-4f);
  EXPECT_NEAR(moved.z, 48.0f, 1e-4f);
  // Straight on: across onto the lane, along it as it was.
  ASSERT_TRUE(mesh.KeepToLanes(Vector3(-1, 0, 0), Vector3(-1.5f, 0, 30), nullptr, moved));
  EXPECT_NEAR(moved.x, 2.0f, 1e-4f);
  EXPECT_NEAR(moved.z, 30.0f, 1e-4f);
  // Off every road: no lane.
  EXPECT_FALSE(mesh.KeepToLanes(Vector3(40, 0, 0), Vector3(40, 0, 20), nullptr, moved));
}

}  // namespace
}  // namespace cw
