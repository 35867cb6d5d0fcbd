/*
 * Checks that the static PlayerPrefs calls reach the store last passed to Use, or a memory store
 * after Use(nullptr). The store in use is shared by all tests, so each one picks it first and
 * clears leftovers in memory before relying on them being absent.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StoreTestSupport.h"

namespace cw {
namespace {

using PlayerPrefsTest = testing::StoreTest;

TEST_F(PlayerPrefsTest, WithoutAStoreValuesLiveInMemory) {
  PlayerPrefs::Use(nullptr);
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(PlayerPrefs::GetInt("CityLvlNo"), 0);
  PlayerPrefs::SetInt("CityLvlNo", 4);
  PlayerPrefs::SetFloat("MinimapCameraHeight", 60.f);
  PlayerPrefs::SetString("loadout", "blue");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("CityLvlNo"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("MinimapCameraHeight"), 60.f);
  EXPECT_EQ(PlayerPrefs::GetString("loadout"), "blue");
  EXPECT_FALSE(PlayerPrefs::store().persistent());
  PlayerPrefs::DeleteKey("loadout");
  EXPECT_FALSE(PlayerPrefs::HasKey("loadout"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("CityLvlNo"));
}

TEST_F(PlayerPrefsTest, ForwardsToTheStoreInUse) {
  PlayerPrefs::Use(nullptr);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("where", 1);
  {
    KeyValueStore store(path);
    PlayerPrefs::Use(&store);
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("Cover_1", 1);
    PlayerPrefs::SetString("name", "bus");
    EXPECT_EQ(store.GetInt("Cover_1"), 1);
    // Detached before the brace destroys the store, or later calls would go to a dead object.
    PlayerPrefs::Use(nullptr);
  }
  // Switching stores neither clears nor copies: "where" kept its memory value, and Cover_1 went to
  // the file alone.
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Cover_1"));
  PlayerPrefs::DeleteAll();

  KeyValueStore reopened(path);
  PlayerPrefs::Use(&reopened);
  EXPECT_EQ(PlayerPrefs::GetInt("Cover_1"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "bus");
  PlayerPrefs::Use(nullptr);
}

}  // namespace
}  // namespace cw
