// How the garage's choice becomes the coach of the challenge scenes.

#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/flow/GarageChoice.h"

namespace cw {
namespace {

class GarageChoiceTest : public ::testing::Test {
 protected:
  // The member initializer has already made the store when this runs, and it is destroyed only
  // after the destructor body has detached it.
  GarageChoiceTest() { PlayerPrefs::Use(store.get()); }
  ~GarageChoiceTest() override { PlayerPrefs::Use(nullptr); }
  std::unique_ptr<KeyValueStore> store = std::make_unique<KeyValueStore>();
};

TEST_F(GarageChoiceTest, AFreshStoreDrivesCoachZero) {
  EXPECT_EQ(flow::ApplyGarageChoice(), 0);
  // A missing key also reads as 0, so only HasKey proves that the 0 was really written.
  EXPECT_TRUE(store->HasKey(keys::PlayerBusPointer));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayerBusPointer), 0);
}

TEST_F(GarageChoiceTest, TheChosenCoachWhenOwnedElseCoachZero) {
  struct Case {
    int chosen, cover1, cover2, driven;
  };
  const Case cases[] = {
      {0, 0, 0, 0}, {1, 1, 0, 1}, {2, 0, 1, 2}, {2, 1, 1, 2},
      {1, 0, 1, 0},   // coach 1 not bought
      {2, 1, 0, 0},   // coach 2 not bought
      {3, 1, 1, 0},   // outside the roster
      {-1, 1, 1, 0},  // outside the roster
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetInt(keys::CityCoach_Profile, c.chosen);
    PlayerPrefs::SetInt(keys::Cover_1, c.cover1);
    PlayerPrefs::SetInt(keys::Cover_2, c.cover2);
    // No case expects 9, so a call that left the key alone fails here instead of passing on the
    // value of the case before.
    PlayerPrefs::SetInt(keys::PlayerBusPointer, 9);
    EXPECT_EQ(flow::ApplyGarageChoice(), c.driven) << "chosen " << c.chosen;
    EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayerBusPointer), c.driven) << "chosen " << c.chosen;
    // Falling back must not rewrite the choice: with 2 chosen but not bought, coach 0 is driven
    // and the profile still reads 2.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoach_Profile), c.chosen) << "the choice itself stays";
  }
}

}  // namespace
}  // namespace cw
