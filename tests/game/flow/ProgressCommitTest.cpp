// Game operations that write several keys save them in one commit: a run stopped anywhere
// inside one leaves the saved progress with all of its writes or none.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameKeys.h"
#include "game/flow/GarageChoice.h"
#include "game/flow/SceneFlow.h"
#include "tests/engine/storage/StoreTestSupport.h"

namespace cw::flow {
namespace {

using Point = KeyValueStore::WritePoint;

struct Operation {
  const char* name;
  void (*run)();
  // The saved coins, and the key the operation sets with them, before and after.
  int coinsBefore, coinsAfter;
  std::string_view key;
  int keyBefore, keyAfter;
};

const Operation kOperations[] = {
    {"buying coach 1", [] { BuyCoach(1, 3500); }, 4000, 500, keys::Cover_1, 0, 1},
    {"passing story level 0", [] { RecordPass(GameMode::Story, 0); }, 4000, 4500, keys::CityLvlOpen, 0, 1},
};

struct Cut {
  const char* name;
  Point point;
  int call;  // stop at the n-th call at that point
  bool saved;
};

const Cut kCuts[] = {
    {"between the writes", Point::BeforeWrite, 2, false},
    {"before the commit", Point::BeforeCommit, 1, false},
    {"after the commit", Point::AfterCommit, 1, true},
};

TEST(ProgressCommitTest, AnOperationStoppedHalfWaySavesAllOrNothing) {
  char pattern[] = "/tmp/cw-flow-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/progress.db";
  for (const Operation& op : kOperations) {
    for (const Cut& cut : kCuts) {
      SCOPED_TRACE(std::string(op.name) + ", stopped " + cut.name);
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
      {
        KeyValueStore store(path);
        ASSERT_TRUE(store.persistent());
        store.SetInt(keys::CityCoin_Cover, op.coinsBefore);
      }
      const int status = cw::testing::RunInChild([&] {
        Debug::SetStderrEnabled(false);
        auto* store = new KeyValueStore(path);
        int calls = 0;
        store->SetFaultHook([&](Point point) {
          if (point == cut.point && ++calls == cut.call) _exit(0);
          return 0;
        });
        PlayerPrefs::Use(store);
        op.run();
        _exit(1);  // never stopped: the operation did not write as expected
      });
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

      KeyValueStore store(path);
      EXPECT_EQ(store.GetInt(keys::CityCoin_Cover), cut.saved ? op.coinsAfter : op.coinsBefore);
      EXPECT_EQ(store.GetInt(op.key), cut.saved ? op.keyAfter : op.keyBefore);
    }
  }
  std::filesystem::remove_all(pattern);
}

// A purchase the store refuses changes nothing in the run either.
TEST(ProgressCommitTest, ARefusedPurchaseKeepsTheCoinsAndTheCoachUnowned) {
  KeyValueStore store(std::string(":memory:"));
  ASSERT_TRUE(store.persistent());
  PlayerPrefs::Use(&store);
  PlayerPrefs::SetInt(keys::CityCoin_Cover, 8000);
  store.SetFaultHook([](Point point) { return point == Point::BeforeCommit ? 10 /* I/O error */ : 0; });
  ScopedLogCapture log;
  EXPECT_FALSE(BuyCoach(2, 7000));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), 8000);
  EXPECT_FALSE(IsCoachOwned(2));
  EXPECT_FALSE(RecordPass(GameMode::Parking, 0));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::UnlockParkChallengeID), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), 8000);

  store.SetFaultHook(nullptr);
  EXPECT_TRUE(BuyCoach(2, 7000));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::CityCoin_Cover), 1000);
  EXPECT_TRUE(IsCoachOwned(2));
  EXPECT_FALSE(BuyCoach(1, 3500)) << "not enough coins";
  EXPECT_FALSE(IsCoachOwned(1));
  PlayerPrefs::Use(nullptr);
}

}  // namespace
}  // namespace cw::flow
