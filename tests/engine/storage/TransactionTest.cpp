/*
 * Runs KeyValueStore transactions through success, refusal, nesting, a lock held elsewhere and two
 * processes writing at once. Reads on the same object show the cache, which already reflects an
 * open transaction, while a second KeyValueStore on the same path shows what was committed.
 * Refusals come from a hook that returns SQLite error codes, and contention from a separate SQLite
 * connection that takes the write lock. PlayerPrefs batches are checked as transactions on the
 * store in use.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/StringUtil.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/StoreTestSupport.h"

namespace cw {
namespace {

using testing::ErrorCount;
using testing::StoreTest;
using Point = KeyValueStore::WritePoint;

using TransactionTest = StoreTest;

TEST_F(TransactionTest, WritesOfATransactionCommitTogether) {
  {
    KeyValueStore store(path);
    store.SetInt("CityCoin_Cover", 4000);
    store.SetInt("gone", 1);
    ScopedLogCapture log;
    KeyValueStore::Transaction purchase(store);
    // Reads 4000 and writes 500 while the transaction is open; a read that missed pending writes
    // would break a purchase made of several steps.
    store.SetInt("CityCoin_Cover", store.GetInt("CityCoin_Cover") - 3500);
    EXPECT_EQ(store.GetInt("CityCoin_Cover"), 500) << "reads see the open transaction";
    store.SetInt("Cover_1", 1);
    store.SetString("loadout", "red");
    store.DeleteKey("gone");
    EXPECT_TRUE(purchase.Commit());
    EXPECT_EQ(ErrorCount(log), 0u);
  }
  // The first store is closed, so these values come from the file and not from its cache.
  KeyValueStore store(path);
  EXPECT_EQ(store.GetInt("CityCoin_Cover"), 500);
  EXPECT_EQ(store.GetInt("Cover_1"), 1);
  EXPECT_EQ(store.GetString("loadout"), "red");
  EXPECT_FALSE(store.HasKey("gone"));
}

// However a transaction fails, the file keeps none of it and the cache reads as before it.
TEST_F(TransactionTest, AFailedTransactionKeepsNoneOfItsWrites) {
  struct Case {
    const char* name;
    Point failAt;
    int failOnCall;  // fail the n-th call at that point; 0 fails none
    bool commit;
    bool abandonInnerPart;
    size_t errors;
  };
  const Case cases[] = {
      {"a write refused", Point::BeforeWrite, 2, true, false, 1},
      {"the commit refused", Point::BeforeCommit, 1, true, false, 1},
      {"ended without a commit", Point::BeforeWrite, 0, false, false, 0},
      {"an inner part ended without a commit", Point::BeforeWrite, 0, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir caseDir;
    const std::string file = caseDir.File("progress.db");
    KeyValueStore store(file);
    store.SetInt("CityCoin_Cover", 4000);
    store.SetInt("gone", 7);
    int calls = 0;
    // Installed after the two setup writes, so they are not counted. `calls` goes up just at the
    // chosen point and is 1 at its first comparison, so a failOnCall of 0 matches nothing.
    store.SetFaultHook([&](Point point) {
      return point == c.failAt && ++calls == c.failOnCall ? SQLITE_IOERR : SQLITE_OK;
    });
    ScopedLogCapture log;
    {
      KeyValueStore::Transaction purchase(store);
      store.SetInt("CityCoin_Cover", 500);
      store.SetInt("Cover_1", 1);
      // A second write to the same key: undoing must go back to 4000, not to the 500 in between,
      // and the error message must list the key once.
      store.SetInt("CityCoin_Cover", 400);
      store.DeleteKey("gone");
      // The inner transaction lives for this statement alone and ends at once without a commit,
      // which makes the outer Commit fail.
      if (c.abandonInnerPart) KeyValueStore::Transaction part(store);
      if (c.commit) {
        EXPECT_FALSE(purchase.Commit());
      }
    }
    // The transaction has ended at the brace above, by a failed Commit or by its destructor, so
    // the cache must be back to the earlier values, including the deleted key.
    EXPECT_EQ(store.GetInt("CityCoin_Cover"), 4000);
    EXPECT_FALSE(store.HasKey("Cover_1"));
    EXPECT_EQ(store.GetInt("gone"), 7);
    ASSERT_EQ(ErrorCount(log), c.errors);
    if (c.errors > 0) {
      const std::string& message = log.sink().entries().back().message;
      // Keys appear in the order they were first written, even those written after the refused
      // call, so the message tells all that was lost.
      EXPECT_NE(message.find("\"CityCoin_Cover\", \"Cover_1\", \"gone\""), std::string::npos) << message;
    }

    // The store goes on: the next write is saved.
    store.SetFaultHook(nullptr);
    store.SetInt("after", 1);
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("CityCoin_Cover"), 4000);
    EXPECT_FALSE(reopened.HasKey("Cover_1"));
    EXPECT_EQ(reopened.GetInt("gone"), 7);
    EXPECT_EQ(reopened.GetInt("after"), 1);
  }
}

TEST_F(TransactionTest, BatchesGoToTheStoreInUseAndJoinAnOpenOne) {
  KeyValueStore store(path);
  PlayerPrefs::Use(&store);
  {
    PlayerPrefs::Batch pass;
    PlayerPrefs::SetInt("CityLvlOpen", 3);
    {
      PlayerPrefs::Batch reward;
      PlayerPrefs::SetInt("CityCoin_Cover", 500);
      // Returns true although nothing is in the file yet; the outcome is settled by the outer
      // commit.
      EXPECT_TRUE(reward.Commit());
    }
    // The inner commit waits for the outer one.
    KeyValueStore other(path);
    EXPECT_FALSE(other.HasKey("CityCoin_Cover"));
    EXPECT_TRUE(pass.Commit());
  }
  PlayerPrefs::Use(nullptr);
  KeyValueStore reopened(path);
  EXPECT_EQ(reopened.GetInt("CityLvlOpen"), 3);
  EXPECT_EQ(reopened.GetInt("CityCoin_Cover"), 500);

  // A memory store has nothing to refuse.
  KeyValueStore memory;
  KeyValueStore::Transaction batch(memory);
  memory.SetInt("CityCoin_Cover", 1);
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(memory.GetInt("CityCoin_Cover"), 1);
}

// Holds the write lock of `path` through its own connection, as a second instance of the game
// would, for `hold`, with one write of its own.
std::thread HoldTheLock(const std::string& path, std::chrono::milliseconds hold, bool& started) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, on the caller's thread, so the lock is held
  // before this function returns. The upsert lets a second call on the same file succeed although
  // 'theirs' is already there.
  EXPECT_EQ(sqlite3_exec(db,
                         "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('theirs', 1, 9) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  started = true;
  // The connection is handed over to the thread, which commits and closes it. The caller must join
  // the thread before it goes out of scope, or the program terminates.
  return std::thread([db, hold] {
    std::this_thread::sleep_for(hold);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
}

TEST_F(TransactionTest, WritesWaitForAnotherInstanceHoldingTheLock) {
  KeyValueStore store(path);
  store.SetInt("CityCoin_Cover", 4000);
  ScopedLogCapture log;
  // Both ways of writing meet a lock held for 300 ms and must outlast it with the store's default
  // wait.
  for (bool together : {false, true}) {
    SCOPED_TRACE(together ? "a transaction" : "a single write");
    bool started = false;
    std::thread holder = HoldTheLock(path, std::chrono::milliseconds(300), started);
    ASSERT_TRUE(started);
    if (together) {
      KeyValueStore::Transaction purchase(store);
      store.SetInt("CityCoin_Cover", 500);
      store.SetInt("Cover_1", 1);
      EXPECT_TRUE(purchase.Commit());
    } else {
      store.SetInt("CityLvlOpen", 2);
    }
    // Joined within the round, so the lock is free before the next round takes it again.
    holder.join();
  }
  EXPECT_EQ(ErrorCount(log), 0u);
  KeyValueStore reopened(path);
  EXPECT_EQ(reopened.GetInt("CityLvlOpen"), 2);
  EXPECT_EQ(reopened.GetInt("CityCoin_Cover"), 500);
  EXPECT_EQ(reopened.GetInt("Cover_1"), 1);
  EXPECT_EQ(reopened.GetInt("theirs"), 9);
}

TEST_F(TransactionTest, ALockHeldPastTheWaitRefusesTheWholeTransaction) {
  // The store waits 50 ms and the lock is held for 400 ms, so the wait runs out long before the
  // release.
  KeyValueStore store(path, std::chrono::milliseconds(50));
  store.SetInt("CityCoin_Cover", 4000);
  bool started = false;
  std::thread holder = HoldTheLock(path, std::chrono::milliseconds(400), started);
  ASSERT_TRUE(started);
  ScopedLogCapture log;
  {
    KeyValueStore::Transaction purchase(store);
    store.SetInt("CityCoin_Cover", 500);
    store.SetInt("Cover_1", 1);
    EXPECT_FALSE(purchase.Commit());
  }
  holder.join();
  ASSERT_EQ(ErrorCount(log), 1u);
  EXPECT_TRUE(log.Contains("database is locked"));
  EXPECT_EQ(store.GetInt("CityCoin_Cover"), 4000);
  EXPECT_FALSE(store.HasKey("Cover_1"));
  KeyValueStore reopened(path);
  EXPECT_EQ(reopened.GetInt("CityCoin_Cover"), 4000);
  EXPECT_FALSE(reopened.HasKey("Cover_1"));
}

// Two instances of the game writing one folder as fast as they can: every write lands.
TEST_F(TransactionTest, TwoProcessesWritingOneStoreLoseNothing) {
  constexpr int kWrites = 1000;
  { KeyValueStore create(path); }
  pid_t children[2];
  for (int n = 0; n < 2; ++n) {
    // Output still buffered here would be copied into the child and could be printed twice.
    std::fflush(stdout);
    children[n] = fork();
    ASSERT_NE(children[n], -1);
    if (children[n] == 0) {
      Debug::SetStderrEnabled(false);
      ScopedLogCapture log;
      KeyValueStore store(path);
      for (int i = 0; i < kWrites; ++i) {
        // Every tenth step, from 0 to 990, writes two keys in one transaction, so single writes
        // and transactions of both processes compete for the lock.
        if (i % 10 == 0) {
          KeyValueStore::Transaction pair(store);
          store.SetInt(Str(n, "-pair-", i), i);
          store.SetInt(Str(n, "-", i), i);
          if (!pair.Commit()) _exit(3);
        } else {
          store.SetInt(Str(n, "-", i), i);
        }
      }
      // The child has to end here, or it would run on into the rest of the test.
      _exit(store.persistent() && ErrorCount(log) == 0 ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  KeyValueStore store(path);
  // Each child leaves 1000 plain keys and 100 pair keys, so two children make 2200. The child
  // number in each key keeps them from overwriting each other.
  EXPECT_EQ(store.count(), 2u * (kWrites + kWrites / 10));
  EXPECT_EQ(store.GetInt("1-999"), 999);
}

}  // namespace
}  // namespace cw
