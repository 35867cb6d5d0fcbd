/*
 * Builds small trees of GameObjects, sets local or world placements on their Transforms, and
 * compares what is read back with numbers worked out by hand or with products of TRS matrices.
 * Much of the weight lies on when a value is read: a read brings cached world data up to date, so
 * the tests mix reads and moves to show that a later move is still noticed. Scene objects come
 * from the engine fixture, and most checks allow a small rounding error. The last test leaves
 * geometry aside and follows activation through a parent change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/engine/core/EngineTestSupport.h"

namespace cw::testing {
namespace {

using TransformTest = EngineTest;

// The tolerance is absolute and applies to each component, which suits coordinates of a few tens
// at most. A failure is reported from inside this helper, so the text in what is the only clue to
// which check in the test failed.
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
  // The offset is scaled, turned, then moved: (0,0,1) doubles to (0,0,2), the quarter turn makes
  // it (2,0,0), and the parent's position brings it to (12,0,0).
  child->SetLocalPosition({0, 0, 1});

  ExpectNear(child->position(), {12, 0, 0}, "child world position");
  ExpectNear(child->forward(), {1, 0, 0}, "child forward");
  // The inverse undoes those steps backwards: take off the position to get (2,0,0), turn back to
  // (0,0,2), halve to (0,0,1).
  ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1}, "inverse point");
  ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0}, "direction ignores scale");
  ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0}, "vector takes scale");
  ExpectNear(child->lossyScale(), {2, 2, 2}, "lossy scale");

  parent->SetPosition({0, 5, 0});
  ExpectNear(child->position(), {2, 5, 0}, "the child moves with its parent");
  // The target is (0,0,4) away from the parent. Turning back by 90 degrees sends world +z to local
  // -x, giving (-4,0,0), and the scale of 2 halves it.
  child->SetPosition({0, 5, 4});
  ExpectNear(child->localPosition(), {-2, 0, 0}, "a world placement becomes local");
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
  Transform* a = GameObject::Create("A")->transform();
  a->SetPosition({5, 0, 0});
  Transform* b = GameObject::Create("B")->transform();
  b->SetPosition({1, 2, 3});

  // With true the local position is recomputed against the new parent: (1,2,3) less (5,0,0) is
  // (-4,2,3).
  b->SetParent(a, true);
  ExpectNear(b->position(), {1, 2, 3}, "stays");
  ExpectNear(b->localPosition(), {-4, 2, 3}, "local follows");

  // Detaching with true turns the world position (1,2,3) back into the local one, so the next call
  // starts from known numbers. With false those numbers are kept and read against the new parent,
  // which shifts the world x to 5 + 1 = 6.
  b->SetParent(nullptr, true);
  b->SetParent(a, false);
  ExpectNear(b->localPosition(), {1, 2, 3}, "local kept");
  ExpectNear(b->position(), {6, 2, 3}, "moves with the parent");
  EXPECT_EQ(a->childCount(), 1);

  // b already hangs under a, so accepting this would leave the chain of parents without a root.
  // The refusal must leave a where it was, with no parent.
  a->SetParent(b);  // would make a cycle: refused
  EXPECT_EQ(a->parent(), nullptr);
}

// The world-to-local matrix is cached and worked out from the columns wherever the chain has no
// skew; it must agree with the general inverse, and go stale whenever anything above moves.
struct ChainCase {
  const char* name;
  int depth;
  bool nonUniform;  // non-uniform scales along the chain (with rotations: a skewed world matrix)
  bool mirrored;    // a negative scale somewhere
  bool unturned;    // no rotations: non-uniform scales then stay unskewed
};

// The allowance grows with the expected entry: for an entry of 50 and a tolerance of 1e-4 it is
// 0.0051, while near zero it stays about 1e-4. A purely relative bound would reject harmless
// rounding around zero.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance, const std::string& what) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(actual.m[i], expected.m[i], tolerance * (1.0f + std::fabs(expected.m[i]))) << what << " [" << i << "]";
  }
}

TEST_F(TransformTest, CachedInverseMatchesTheGeneralInverseAlongRandomChains) {
  const ChainCase cases[] = {
      {"one level, uniform", 1, false, false, false},
      {"deep, uniform", 6, false, false, false},
      {"deep, mirrored", 6, false, true, false},
      {"deep, non-uniform and turned (skewed)", 6, true, false, false},
      {"deep, non-uniform, mirrored and turned", 5, true, true, false},
      {"deep, non-uniform, unturned", 6, true, false, true},
  };
  // The fixed seed repeats the same chains on each run of a build, so a failure can be reproduced.
  // Sizes stay between 0.5 and 2, well away from zero, so that each chain has an inverse.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.5f, 2.0f), angle(-180.0f, 180.0f);
  for (const ChainCase& c : cases) {
    for (int trial = 0; trial < 20; ++trial) {
      Transform* parent = nullptr;
      std::vector<Transform*> chain;
      for (int level = 0; level < c.depth; ++level) {
        Transform* t = GameObject::Create("Level", parent)->transform();
        t->SetLocalPosition({unit(rng) * 10, unit(rng) * 10, unit(rng) * 10});
        if (!c.unturned) t->SetLocalRotation(Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
        const float s = size(rng);
        Vector3 scale = c.nonUniform ? Vector3{size(rng), size(rng), size(rng)} : Vector3{s, s, s};
        // Flipping one axis at one level, level 3 of a chain of 6, is enough to mirror the world
        // matrices of that level and of those below it.
        if (c.mirrored && level == c.depth / 2) scale.y = -scale.y;
        t->SetLocalScale(scale);
        chain.push_back(t);
        parent = t;
      }
      const std::string what = std::string(c.name) + " #" + std::to_string(trial);
      for (Transform* t : chain) {
        // The world matrix is the product of the local TRS matrices, exactly as before.
        const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        // The parent's matrix stands on the left, because a point passes through the child's local
        // placement first. The root has no parent and is its own local matrix.
        const Matrix4x4 expected = t->parent() ? t->parent()->localToWorldMatrix() * local : local;
        EXPECT_TRUE(t->localToWorldMatrix() == expected) << what;
        ExpectMatrixNear(t->worldToLocalMatrix(), t->localToWorldMatrix().inverse(), 1e-4f, what);
      }
      Transform* leaf = chain.back();
      const Vector3 p{unit(rng) * 5, unit(rng) * 5, unit(rng) * 5};
      ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint(p)), p, what.c_str());
      ExpectNear(leaf->InverseTransformVector(leaf->TransformVector(p)), p, what.c_str());
      // A world placement set through the cached parent inverse lands where it was asked.
      const Vector3 target{unit(rng) * 20, unit(rng) * 20, unit(rng) * 20};
      leaf->SetPosition(target);
      // The bound is looser than elsewhere, since the target goes through the inverse of up to
      // five parents and back again, and rounding adds up on the way.
      EXPECT_NEAR((leaf->position() - target).magnitude(), 0.0f, 1e-3f) << what;

      // Moving the root must reach the cached inverses below it.
      const Vector3 before = leaf->InverseTransformPoint(p);
      // The shift is about 3.7 long. Scales of at most 2 over six levels can shrink it by no more
      // than 64 in the leaf's space, leaving about 0.06, far above the 1e-3 that the stale check
      // asks for.
      chain.front()->SetLocalPosition(chain.front()->localPosition() + Vector3{3, -2, 1});
      ExpectMatrixNear(leaf->worldToLocalMatrix(), leaf->localToWorldMatrix().inverse(), 1e-4f, what + " after a move");
      EXPECT_GT((leaf->InverseTransformPoint(p) - before).magnitude(), 1e-3f) << what << ": stale inverse";
      Object::DestroyImmediate(chain.front()->gameObject());
    }
  }
}

TEST_F(TransformTest, SettingTheHeldValueChangesNothingBelow) {
  Transform* body = GameObject::Create("Body")->transform();
  Transform* wheel = GameObject::Create("Wheel", body)->transform();
  wheel->SetLocalPosition({1, 0, 2});
  body->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
  ExpectNear(wheel->position(), {7, 0, -1}, "placed");
  // The flag is cleared so that only the next set can raise it. That set writes back the values
  // just read, which must raise the flag yet leave the wheel in place.
  body->hasChanged = false;
  body->SetPositionAndRotation(body->position(), body->rotation());
  EXPECT_TRUE(body->hasChanged) << "a set still counts as a change for whoever watches";
  ExpectNear(wheel->position(), {7, 0, -1}, "same value: the child stays");
  body->SetPositionAndRotation({0, 0, 0}, Quaternion::identity);
  ExpectNear(wheel->position(), {1, 0, 2}, "a new value reaches the child");
  ExpectNear(wheel->InverseTransformPoint({1, 0, 2}), {0, 0, 0}, "and its inverse");
}

// A move marks nothing below it: each part finds out it is stale when read, however many
// moves it missed and whichever link above it changed.
TEST_F(TransformTest, PartsReadAfterMissedMovesAreWhereTheyBelong) {
  Transform* coach = GameObject::Create("Coach")->transform();
  Transform* body = GameObject::Create("Body", coach)->transform();
  Transform* lamp = GameObject::Create("Lamp", body)->transform();
  body->SetLocalPosition({0, 1, 0});
  lamp->SetLocalPosition({0, 0, 2});
  ExpectNear(lamp->position(), {0, 1, 2}, "placed");
  coach->SetPosition({1, 0, 0});
  // Reading only the root refreshes it and leaves the lamp behind, so by its next read the lamp
  // has missed two moves.
  ExpectNear(coach->position(), {1, 0, 0}, "the root read alone");
  coach->SetPosition({2, 0, 0});
  ExpectNear(coach->position(), {2, 0, 0}, "and again");
  ExpectNear(lamp->position(), {2, 1, 2}, "two moves unread below");
  coach->SetPositionAndRotation({3, 0, 0}, Quaternion::Euler(0, 90, 0));
  ExpectNear(body->position(), {3, 1, 0}, "the middle read first");
  ExpectNear(lamp->position(), {5, 1, 0}, "then the part under it");
  // Both links above the lamp now change and neither is read, so the lamp must look past its
  // direct parent: x is 4 + 2 and y is 2.
  body->SetLocalPosition({0, 2, 0});
  coach->SetPosition({4, 0, 0});
  ExpectNear(lamp->position(), {6, 2, 0}, "the middle and the root moved, the middle unread");
  ExpectNear(lamp->InverseTransformPoint({6, 2, 0}), {0, 0, 0}, "and the inverse follows");

  // Parts read alone (the position, the rotation) and then the whole, in either order, agree
  // with the product of the local placements.
  lamp->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  for (int order = 0; order < 2; ++order) {
    coach->SetPositionAndRotation({static_cast<float>(order), 1, 2}, Quaternion::Euler(0, 45.0f * order, 5));
    const Matrix4x4 expected = Matrix4x4::TRS(coach->localPosition(), coach->localRotation(), coach->localScale()) *
                               Matrix4x4::TRS(body->localPosition(), body->localRotation(), body->localScale()) *
                               Matrix4x4::TRS(lamp->localPosition(), lamp->localRotation(), lamp->localScale());
    // No scale is set on these three, so the world rotation is simply the product of the local
    // ones, root first.
    const Quaternion turn = coach->localRotation() * body->localRotation() * lamp->localRotation();
    const Vector3 at = lamp->position(), up = lamp->up();  // order 0: the position first
    // Both passes read the lamp's position and then its up vector. The second also refreshes the
    // middle on its own before the whole matrix is asked for, so the matrix is built over partly
    // fresh links.
    if (order == 1) ExpectNear(body->position(), coach->TransformPoint(body->localPosition()), "the middle alone");
    ExpectNear(at, expected.MultiplyPoint3x4(Vector3::zero), "the position alone");
    ExpectNear(up, turn * Vector3::up, "the rotation alone");
    EXPECT_TRUE(lamp->localToWorldMatrix() == expected) << "then the whole, order " << order;
    ExpectNear(lamp->position(), at, "the position again");
  }

  // Two parents whose worlds were each built once: moving across keeps nothing stale.
  Transform* left = GameObject::Create("Left")->transform();
  Transform* right = GameObject::Create("Right")->transform();
  left->SetPosition({-10, 0, 0});
  right->SetPosition({10, 0, 0});
  Transform* mirror = GameObject::Create("Mirror", left)->transform();
  ExpectNear(mirror->position(), {-10, 0, 0}, "under the left");
  // Each parent has now been read once after one move, so the two look alike to anything that
  // merely counts refreshes. The change of parent must itself make the mirror stale.
  ExpectNear(right->position(), {10, 0, 0}, "the right built");
  mirror->SetParent(right, false);
  ExpectNear(mirror->position(), {10, 0, 0}, "moved across, local kept");
}

// A scale of zero on one axis flattens space, and no matrix can undo that. The agreed answer is
// the zero matrix, both through a Transform and from inverseTRS directly.
TEST_F(TransformTest, InverseOfASingularPlacementIsZero) {
  Transform* flat = GameObject::Create("Flat")->transform();
  flat->SetLocalScale({1, 0, 1});
  EXPECT_TRUE(flat->worldToLocalMatrix() == Matrix4x4::zero);
  EXPECT_TRUE(Matrix4x4::TRS({1, 2, 3}, Quaternion::identity, {0, 1, 1}).inverseTRS() == Matrix4x4::zero);
}

TEST_F(TransformTest, DeactivatingViaReparentCascades) {
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* mover = GameObject::Create("Mover");
  AddRecorder(mover, journal, "M");
  // Whatever adding the recorder logged is dropped, so the single OnDisable checked below comes
  // from the parent change. The mover itself is never switched off; its inactive parent is what
  // makes it inactive.
  journal.clear();
  mover->transform()->SetParent(off->transform());
  EXPECT_FALSE(mover->activeInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"M.OnDisable"}));
}

}  // namespace
}  // namespace cw::testing
