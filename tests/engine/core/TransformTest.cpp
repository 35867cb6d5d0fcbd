#include <gtest/gtest.h>

#include "tests/engine/core/EngineTestSupport.h"

namespace cw::testing {
namespace {

using TransformTest = EngineTest;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(TransformTest, WorldAndLocalConversionsFollowTheParent) {
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));  // local +z points along world +x
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("Child", parent)->transform();
  child->SetLocalPosition({0, 0, 1});

  ExpectNear(child->position(), {12, 0, 0}, "child world position");
  ExpectNear(child->forward(), {1, 0, 0}, "child forward");
  ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1}, "inverse point");
  ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0}, "direction ignores scale");
  ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0}, "vector takes scale");
  ExpectNear(child->lossyScale(), {2, 2, 2}, "lossy scale");

  parent->SetPosition({0, 5, 0});
  ExpectNear(child->position(), {2, 5, 0}, "the child moves with its parent");
  child->SetPosition({0, 5, 4});
  ExpectNear(child->localPosition(), {-2, 0, 0}, "a world placement becomes local");
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
  Transform* a = GameObject::Create("A")->transform();
  a->SetPosition({5, 0, 0});
  Transform* b = GameObject::Create("B")->transform();
  b->SetPosition({1, 2, 3});

  b->SetParent(a, true);
  ExpectNear(b->position(), {1, 2, 3}, "stays");
  ExpectNear(b->localPosition(), {-4, 2, 3}, "local follows");

  b->SetParent(nullptr, true);
  b->SetParent(a, false);
  ExpectNear(b->localPosition(), {1, 2, 3}, "local kept");
  ExpectNear(b->position(), {6, 2, 3}, "moves with the parent");
  EXPECT_EQ(a->childCount(), 1);

  a->SetParent(b);  // would make a cycle: refused
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, DeactivatingViaReparentCascades) {
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* mover = GameObject::Create("Mover");
  AddRecorder(mover, journal, "M");
  journal.clear();
  mover->transform()->SetParent(off->transform());
  EXPECT_FALSE(mover->activeInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"M.OnDisable"}));
}

}  // namespace
}  // namespace cw::testing
