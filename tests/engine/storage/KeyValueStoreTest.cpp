/*
 * Checks a SQLite-backed key-value store, mostly by writing through one instance and reading
 * through another opened on the same path, so that the values must come from the file. Where a
 * clean close is wanted, an inner scope destroys the first instance before the second opens; the
 * crash test kills a forked child instead. Further tests cover defaults, deletes, refused writes,
 * the choice of data directory and the fallback to memory. The file path and the dir helper come
 * from the StoreTest fixture.
 */
#include "engine/storage/KeyValueStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "tests/engine/storage/StoreTestSupport.h"

namespace cw {
namespace {

using testing::ErrorCount;
using testing::StoreTest;
namespace fs = std::filesystem;

using KeyValueStoreTest = StoreTest;

TEST_F(KeyValueStoreTest, ValuesOfEachTypeSurviveARestart) {
  const std::string longText(20000, 'x');
  // The explicit length keeps the embedded NUL; built from the bare literal, the string would end
  // after "a".
  const std::string withNul("a\0b", 3);
  {
    KeyValueStore store(path);
    ASSERT_TRUE(store.persistent());
    store.SetInt("coins", 4200);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetFloat("height", 0.1f);
    store.SetFloat("negInf", -std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a double into NULL, so this value takes a different route
    // through the file than other floats.
    store.SetFloat("nan", std::nanf(""));
    store.SetString("name", "Coach \"Nine\"");
    store.SetString("empty", "");
    store.SetString("long", longText);
    store.SetString("nul", withNul);
    // A key changes type when written as another one.
    store.SetFloat("changes", 2.5f);
    store.SetString("changes", "now text");
  }
  KeyValueStore store(path);
  ASSERT_TRUE(store.persistent());
  // Eleven distinct keys: "changes" was written twice but counts once, because the second write
  // replaces the first.
  EXPECT_EQ(store.count(), 11u);
  EXPECT_EQ(store.GetInt("coins"), 4200);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  // Exact equality is right here, since a float widened to a double and narrowed again keeps its
  // value.
  EXPECT_EQ(store.GetFloat("height"), 0.1f);
  EXPECT_EQ(store.GetFloat("negInf"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetString("name"), "Coach \"Nine\"");
  EXPECT_TRUE(store.HasKey("empty"));
  // A stored empty string counts as present, so the default is not used.
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("long"), longText);
  EXPECT_EQ(store.GetString("nul"), withNul);
  EXPECT_EQ(store.GetString("changes"), "now text");
  // The earlier 2.5 is gone: a key holds one type at a time.
  EXPECT_EQ(store.GetFloat("changes", -1.f), -1.f);
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherTypesReadTheDefault) {
  KeyValueStore store(path);
  store.SetInt("count", 7);
  store.SetFloat("ratio", 0.5f);
  store.SetString("label", "12");

  EXPECT_EQ(store.GetInt("CityLvlOpen"), 0);
  EXPECT_EQ(store.GetInt("count"), 7);
  EXPECT_EQ(store.GetInt("COUNT"), 0) << "keys are case-sensitive";
  EXPECT_EQ(store.GetInt("missing", 9), 9);
  EXPECT_EQ(store.GetFloat("missing"), 0.f);
  EXPECT_EQ(store.GetString("missing"), "");

  // Reads never convert between types: 0.5 is not truncated to 0, the text "12" is not parsed and
  // the int 7 is not widened to a float.
  EXPECT_EQ(store.GetInt("ratio", -1), -1);
  EXPECT_EQ(store.GetInt("label", -1), -1);
  EXPECT_EQ(store.GetFloat("count", -1.f), -1.f);
  EXPECT_EQ(store.GetString("count", "none"), "none");
  EXPECT_TRUE(store.HasKey("ratio"));
  EXPECT_FALSE(store.HasKey("Ratio"));
}

TEST_F(KeyValueStoreTest, DeletesPersist) {
  {
    KeyValueStore store(path);
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
    store.DeleteKey("b");
    // Deleting an absent key must do nothing.
    store.DeleteKey("never-written");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("b", -1), -1);
  }
  {
    KeyValueStore store(path);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    store.DeleteAll();
    EXPECT_EQ(store.count(), 0u);
    // Written after DeleteAll in the same run, so the reopened store must hold this key alone.
    store.SetInt("after", 2);
  }
  KeyValueStore store(path);
  EXPECT_EQ(store.count(), 1u);
  EXPECT_EQ(store.GetInt("after"), 2);
}

TEST_F(KeyValueStoreTest, AwkwardKeysAndValuesRoundTrip) {
  // The SQL fragments and "?1" must be treated as plain data and not as part of a statement. The
  // empty string is a valid key, and "nul" has to stay distinct from the ten-byte key that begins
  // with the same letters and a NUL.
  const std::string keys[] = {
      "it's",
      "\"quoted\"",
      "'; DROP TABLE prefs; --",
      "\"); DELETE FROM prefs; --",
      "?1",
      "%s%n",
      "Ünïcødé 🚌 車",
      "",
      std::string("nul\0inside", 10),
      "nul",
  };
  {
    KeyValueStore store(path);
    int i = 0;
    for (const std::string& key : keys) {
      store.SetInt(key, ++i);
      store.SetString(key + "#text", key);
    }
  }
  KeyValueStore store(path);
  // Ten keys with two entries each make 20. If keys were cut at a NUL, the last two would collide
  // and the count would be lower.
  ASSERT_EQ(store.count(), 2 * std::size(keys));
  int i = 0;
  for (const std::string& key : keys) {
    EXPECT_EQ(store.GetInt(key), ++i) << key;
    EXPECT_EQ(store.GetString(key + "#text"), key);
  }
}

// The child writes and dies at once, with no destructor or close: only what each write
// committed before returning can be found afterwards.
TEST_F(KeyValueStoreTest, AWriteSurvivesTheProcessDyingRightAfterIt) {
  for (bool sigkill : {true, false}) {
    SCOPED_TRACE(sigkill ? "SIGKILL" : "_exit");
    fs::remove(path);
    // The write-ahead log and shared-memory files go too, or the second pass could find what the
    // first one wrote.
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    // The parent opens its own store only after the child has ended, as a SQLite connection must
    // not be carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      Debug::SetStderrEnabled(false);
      auto* store = new KeyValueStore(path);
      // A failed check inside the child would not reach the parent's test results, so a distinct
      // exit status reports it.
      if (!store->persistent()) _exit(2);
      store->SetInt("CityCoin_Cover", 4200);
      store->SetString("loadout", "red");
      // The second write to this key must win: the parent expects 3700, not 4200.
      store->SetInt("CityCoin_Cover", 3700);
      if (sigkill) raise(SIGKILL);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (sigkill) {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // The log was never checkpointed into the main file by a clean close.
    EXPECT_TRUE(fs::exists(path + "-wal"));

    ScopedLogCapture log;
    KeyValueStore store(path);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.GetInt("CityCoin_Cover"), 3700);
    EXPECT_EQ(store.GetString("loadout"), "red");
    EXPECT_EQ(ErrorCount(log), 0u);
  }
}

TEST_F(KeyValueStoreTest, ARefusedWriteIsLoggedOnceAndHoldsForTheRun) {
  // The short busy wait lets each blocked write give up after about 50 ms, which keeps the test
  // quick.
  KeyValueStore store(path, std::chrono::milliseconds(50));
  store.SetInt("kept", 1);

  // Another connection holding the write lock past the busy wait makes SQLite refuse writes.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock straight away, without needing a write first.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    ScopedLogCapture log;
    store.SetInt("coins", 500);
    ASSERT_EQ(ErrorCount(log), 1u);
    EXPECT_TRUE(log.Contains("coins"));
    EXPECT_TRUE(log.Contains(path));
    // The refused write still takes effect in memory, so this run reads 500 although the file
    // never received it. The refused delete below behaves the same way and logs its own error.
    EXPECT_EQ(store.GetInt("coins"), 500);
    store.DeleteKey("kept");
    EXPECT_EQ(ErrorCount(log), 2u);
    EXPECT_FALSE(store.HasKey("kept"));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ScopedLogCapture log;
  // Once the lock is released, new writes reach the file again, but the refused ones are not
  // replayed: on reopening, "kept" is back and "coins" is absent.
  store.SetInt("gems", 3);
  EXPECT_EQ(ErrorCount(log), 0u);
  KeyValueStore reopened(path);
  EXPECT_EQ(reopened.GetInt("gems"), 3);
  EXPECT_EQ(reopened.GetInt("kept"), 1);
  EXPECT_FALSE(reopened.HasKey("coins"));
}

// Sets or unsets an environment variable for a scope and restores it after.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may become invalid once the variable
    // is changed. If the variable was unset, old_ stays empty and the destructor unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  // A copy would restore the variable a second time, at the end of its own scope.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(KeyValueStoreTest, DefaultDataDirectoryFollowsXdgDataHome) {
  // Fixing HOME makes the expected fallback path independent of the machine running the test.
  EnvVar home("HOME", "/home/driver");
  {
    EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(KeyValueStore::DefaultDataDirectory(), "/data/xdg/cobbleway");
    EXPECT_EQ(KeyValueStore::DefaultPath(), "/data/xdg/cobbleway/progress.db");
  }
  // An unset, an empty and a relative value all fall back to .local/share under HOME; only an
  // absolute path is used, as above.
  for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    EnvVar xdg("XDG_DATA_HOME", xdgValue);
    EXPECT_EQ(KeyValueStore::DefaultDataDirectory(), "/home/driver/.local/share/cobbleway")
        << (xdgValue ? xdgValue : "unset");
  }
}

TEST_F(KeyValueStoreTest, OpeningCreatesTheDataDirectory) {
  const std::string xdgHome = dir.File("nested/data");
  EnvVar xdg("XDG_DATA_HOME", xdgHome.c_str());
  {
    KeyValueStore store(KeyValueStore::DefaultPath());
    ASSERT_TRUE(store.persistent());
    store.SetInt("CurrentControls", 2);
  }
  EXPECT_TRUE(fs::is_regular_file(xdgHome + "/cobbleway/progress.db"));
  KeyValueStore store(KeyValueStore::DefaultPath());
  EXPECT_EQ(store.GetInt("CurrentControls"), 2);
}

TEST_F(KeyValueStoreTest, RunsInMemoryWhenNoFileCanBeMade) {
  // A regular file where the folder should be, and a name too long for the file system.
  testing::WriteBytes(dir.File("blocked"), "not a folder");
  // The file blocks the grandparent folder in the first path and the parent folder in the second;
  // the third has a 300-character name, over the usual limit of 255 bytes.
  const std::string paths[] = {dir.File("blocked/cobbleway/progress.db"),
                               dir.File("blocked/progress.db"), dir.File(std::string(300, 'n'))};
  for (const std::string& blockedPath : paths) {
    // The capture starts before the store is constructed, because the one expected error is logged
    // while opening.
    ScopedLogCapture log;
    KeyValueStore store(blockedPath);
    EXPECT_FALSE(store.persistent()) << blockedPath;
    EXPECT_EQ(ErrorCount(log), 1u);
    EXPECT_TRUE(log.Contains(blockedPath));
    store.SetInt("coins", 12);
    store.SetString("name", "x");
    store.DeleteKey("name");
    EXPECT_EQ(store.GetInt("coins"), 12);
    EXPECT_FALSE(store.HasKey("name"));
    // Still one error: writes and deletes in memory mode add none of their own.
    EXPECT_EQ(ErrorCount(log), 1u);
  }
  // The file standing in the way must be neither replaced nor altered.
  EXPECT_EQ(testing::ReadBytes(dir.File("blocked")), "not a folder");
}

}  // namespace
}  // namespace cw
