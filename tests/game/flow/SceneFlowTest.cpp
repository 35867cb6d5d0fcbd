/*
 * Checks the scene catalogue, the table of mode routes and the coin rules against an in-memory
 * store that is fresh for each test. RecordPass and AddCoins take no store: they work through the
 * global PlayerPrefs, which the fixture points at its own store, and the tests read the result
 * back the same way. Values stay in the store from one case to the next within a test, so the
 * loops set the counter and the balance again before each call.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/Coins.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"

namespace cw::flow {
namespace {

class SceneFlowTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so PlayerPrefs receives a finished store; the
  // destructor body detaches it while the store still exists.
  SceneFlowTest() { PlayerPrefs::Use(&store); }
  ~SceneFlowTest() override { PlayerPrefs::Use(nullptr); }
  KeyValueStore store;  // in memory
};

TEST_F(SceneFlowTest, CatalogueHasEightGameScenesFromTheSplash) {
  std::set<std::string_view> names;
  for (size_t i = 0; i < kScenes.size(); ++i) {
    EXPECT_EQ(kScenes[i].buildIndex, static_cast<int>(i));
    names.insert(kScenes[i].name);
  }
  // The set drops duplicates, so equal sizes mean that no two scenes share a name.
  EXPECT_EQ(names.size(), kScenes.size());
  EXPECT_EQ(kScenes[0].name, kSplashScene);
  EXPECT_EQ(kScenes[5].name, "0.5_City_StorySeason");
  for (const ModeRoute& route : kModeRoutes) EXPECT_TRUE(names.count(route.scene)) << route.scene;
}

TEST_F(SceneFlowTest, ModeRoutes) {
  ASSERT_TRUE(RouteOfMode(0));
  EXPECT_EQ(RouteOfMode(0)->levelKey, keys::CityLvlNo);
  EXPECT_EQ(RouteOfMode(1)->unlockKey, keys::UnlockCityChallengeID);
  EXPECT_EQ(RouteOfMode(2)->scene, kParkingScene);
  // 3 and -1 lie just outside the modes 0 to 2 and give an empty result, so callers with an
  // unchecked mode must test it before they dereference.
  EXPECT_FALSE(RouteOfMode(3));
  EXPECT_FALSE(RouteOfMode(-1));
}

TEST_F(SceneFlowTest, OnlyTheFirstPassOfTheHighestUnlockedEntryPays) {
  struct Case {
    GameMode mode;
    int counterBefore;
    int passed;
    int counterAfter;
    int coinsAfter;
  };
  // Each case starts with 1000 coins.
  const Case cases[] = {
      {GameMode::Story, 2, 2, 3, 1500},          // the highest unlocked level: unlock and pay
      {GameMode::Story, 3, 2, 3, 1000},          // a replay below the counter: nothing
      {GameMode::TimeChallenge, 0, 0, 1, 1500},  // same rule in every mode
      {GameMode::Parking, 4, 4, 5, 1500},
      {GameMode::Parking, 4, 5, 4, 1000},        // an index above the counter: nothing
  };
  for (const Case& c : cases) {
    const ModeRoute route = *RouteOfMode(static_cast<int>(c.mode));
    PlayerPrefs::SetInt(route.unlockKey, c.counterBefore);
    PlayerPrefs::SetInt(keys::CityCoin_Cover, 1000);
    // The return value tells whether the counter moved: Story with counter 2 and level 2 goes to 3
    // and returns true, while Parking with counter 4 and index 5 stays at 4 and returns false.
    EXPECT_EQ(RecordPass(c.mode, c.passed), c.counterAfter != c.counterBefore);
    EXPECT_EQ(PlayerPrefs::GetInt(route.unlockKey), c.counterAfter) << route.unlockKey;
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), c.coinsAfter) << route.unlockKey;
  }
  // Passing the same level twice pays once.
  PlayerPrefs::SetInt(keys::CityLvlOpen, 2);
  PlayerPrefs::SetInt(keys::CityCoin_Cover, 0);
  // This call moves the counter from 2 to 3 and pays 500; the next finds level 2 below the
  // counter, so the balance stays 500 and does not become 1000.
  RecordPass(GameMode::Story, 2);
  RecordPass(GameMode::Story, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityLvlOpen), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), 500);
}

// Rewards near the top of an int saturate instead of wrapping to a negative balance.
TEST_F(SceneFlowTest, CoinsSaturateAndNeverGoNegative) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    int before, added, after;
  } cases[] = {
      {0, 500, 500},
      {kMax - 100, 500, kMax},
      {kMax, 100, kMax},
      {kMax, -100, kMax - 100},
      {50, -100, 0},
      {-50, 100, 50},  // a damaged balance is mended, not made worse
  };
  for (const auto& c : cases) {
    PlayerPrefs::SetInt(keys::CityCoin_Cover, c.before);
    // The returned balance must equal the stored one: 50 - 100 would be -50, so both read 0.
    EXPECT_EQ(AddCoins(c.added), c.after) << c.before << " + " << c.added;
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), c.after);
  }
  PlayerPrefs::SetInt(keys::CityLvlOpen, 0);
  PlayerPrefs::SetInt(keys::CityCoin_Cover, kMax - 1);
  // The reward of 500 obeys the same limit, and a balance that cannot take all of it still lets
  // the level count as passed.
  EXPECT_TRUE(RecordPass(GameMode::Story, 0));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), kMax);
}

TEST_F(SceneFlowTest, AFreshStoreReadsZeroForEveryKey) {
  for (std::string_view key : {keys::CityLvlOpen, keys::UnlockCityChallengeID, keys::UnlockParkChallengeID,
                               keys::CityCoin_Cover, keys::PlayerBusPointer, keys::CurrentControls}) {
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
  }
}

}  // namespace
}  // namespace cw::flow
