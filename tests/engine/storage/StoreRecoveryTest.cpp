/*
 * Gives KeyValueStore damaged, foreign, empty and unreachable files and checks what becomes of
 * them. Content it cannot use is moved aside together with its log, reported as one error and
 * replaced by a fresh store; a file without content is taken over silently; a store it may not
 * write, or whose layout is newer, stays as it is. Two tables of cases supply functions that
 * prepare the files, and two loops run each case in a folder of its own, so that leftovers of one
 * case cannot count in the next. A later reopening shows what really reached the disk.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

#include "engine/core/StringUtil.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StoreTestSupport.h"

namespace cw {
namespace {

using testing::ErrorCount;
using testing::ExecSql;
using testing::ReadBytes;
using testing::StoreTest;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Writes a real store big enough to span many pages, closed cleanly.
void WriteRealStore(const std::string& path) {
  KeyValueStore store(path);
  ASSERT_TRUE(store.persistent());
  // 400 values of 200 bytes make 80,000 bytes of text, about 20 pages of 4096 bytes. The
  // overwriting case below needs more than 16 such pages.
  for (int i = 0; i < 400; ++i) store.SetString(Str("key", i), std::string(200, 'a' + i % 26));
}

// Overwrites the root page of the key index, which a plain scan of the table never reads.
void OverwriteKeyIndex(const std::string& path) {
  WriteRealStore(path);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  // The index is looked up in the schema table because its root page depends on how SQLite laid
  // out the file. The page size comes from the same query, so one row has all that is needed to
  // find the bytes.
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT rootpage, (SELECT page_size FROM pragma_page_size) "
                               "FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'",
                               -1, &select, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
  const size_t page = sqlite3_column_int(select, 0), pageSize = sqlite3_column_int(select, 1);
  sqlite3_finalize(select);
  sqlite3_close(db);
  std::string bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), page * pageSize);
  // SQLite numbers pages from 1, so page p starts at (p - 1) * pageSize: page 3 of 4096 bytes
  // covers bytes 8192 to 12287. The assertion above keeps the loop inside the buffer.
  for (size_t i = (page - 1) * pageSize; i < page * pageSize; ++i) bytes[i] = '\x5A';
  WriteBytes(path, bytes);
}

// One way to spoil a store. `make` gets a path where no file exists yet and leaves the broken file
// there; `name` appears in failure messages.
struct BrokenCase {
  const char* name;
  void (*make)(const std::string& path);
};

const BrokenCase kBrokenCases[] = {
    {"garbage bytes",
     [](const std::string& path) {
       std::string bytes;
       // A fixed pattern keeps the run repeatable. It starts with a zero byte, so it cannot pass
       // for the text that opens an SQLite file.
       for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(i * 37 % 251));
       WriteBytes(path, bytes);
       // A log beside the file makes the test check that both are moved together.
       WriteBytes(path + "-wal", "stale log");
     }},
    {"pages overwritten in the middle",
     [](const std::string& path) {
       WriteRealStore(path);
       std::string bytes = ReadBytes(path);
       ASSERT_GT(bytes.size(), 16u * 4096);
       // Starting a third of the way in spares the header, so the file still looks like a database
       // and the damage shows up further inside.
       for (size_t i = bytes.size() / 3; i < 2 * bytes.size() / 3; ++i) bytes[i] = '\xA5';
       WriteBytes(path, bytes);
     }},
    {"the key index overwritten", OverwriteKeyIndex},
    {"truncated",
     [](const std::string& path) {
       WriteRealStore(path);
       // The header survives but promises more pages than the file now holds.
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"another program's database",
     [](const std::string& path) {
       // A healthy database with content but no prefs table, so it must be kept for its owner
       // rather than filled with entries.
       ExecSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"an odd prefs table",
     [](const std::string& path) {
       // The version matches the store's layout, but the table has no `type` column, so the
       // version number alone cannot prove that the table is usable.
       ExecSql(path, "CREATE TABLE prefs(key TEXT, value); PRAGMA user_version = 1;");
     }},
    {"the right version but no table",
     [](const std::string& path) {
       ExecSql(path, "CREATE TABLE other(x); PRAGMA user_version = 1;");
     }},
};

// "progress.db.broken-YYYYMMDD-HHMMSS", with "-N" after it when `numbered`.
bool IsAsideName(const std::string& name, bool numbered) {
  const std::string prefix = "progress.db.broken-";
  const std::string shape = "dddddddd-dddddd";
  // The length check also makes the indexing below valid, since every position of `shape` then
  // exists in `name`.
  if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    const char c = name[prefix.size() + i];
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
  }
  // With `numbered`, "-2" passes, while a lone "-" fails on its length and "-2x" fails on the
  // letter.
  const std::string rest = name.substr(prefix.size() + shape.size());
  if (rest.empty()) return true;
  return numbered && rest.size() > 1 && rest[0] == '-' &&
         rest.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Files beside the store named as moved-aside copies, main files only.
std::vector<std::string> AsideFiles(const std::string& folder) {
  // Leaving out the -wal and -shm companions makes one moved store count once. The full paths come
  // back in no particular order.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("progress.db.broken-", 0) == 0 && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      names.push_back(entry.path().string());
    }
  }
  return names;
}

using StoreRecoveryTest = StoreTest;

TEST_F(StoreRecoveryTest, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  for (const BrokenCase& broken : kBrokenCases) {
    SCOPED_TRACE(broken.name);
    testing::TempDir caseDir;
    const std::string file = caseDir.File("progress.db");
    broken.make(file);
    // An ASSERT that fails inside `make` leaves just that function, so the test has to look for
    // the failure itself.
    if (HasFatalFailure()) return;
    // Read before the store opens, because opening moves the file away.
    const std::string original = ReadBytes(file);
    const bool hadLog = fs::exists(file + "-wal");
    const std::string originalLog = hadLog ? ReadBytes(file + "-wal") : "";

    // Outlives the store below, so errors logged while it closes are counted too.
    ScopedLogCapture log;
    {
      KeyValueStore store(file);
      EXPECT_TRUE(store.persistent());
      EXPECT_EQ(store.count(), 0u);
      store.SetInt("CityLvlOpen", 3);
    }
    // Must stop the test on failure, as the next line takes the last entry and there may be none.
    ASSERT_EQ(ErrorCount(log), 1u);
    const std::string& message = log.sink().entries().back().message;

    const std::vector<std::string> asides = AsideFiles(caseDir.path());
    ASSERT_EQ(asides.size(), 1u);
    const std::string& aside = asides[0];
    // The folder is new, so the first moved file has no name to collide with and must carry no -N
    // suffix.
    EXPECT_TRUE(IsAsideName(fs::path(aside).filename().string(), false)) << aside;
    EXPECT_EQ(ReadBytes(aside), original) << "the moved file keeps every byte";
    if (hadLog) {
      EXPECT_EQ(ReadBytes(aside + "-wal"), originalLog) << "its log moves with it";
    }
    EXPECT_NE(message.find(file + " could not be read"), std::string::npos) << message;
    EXPECT_NE(message.find(aside), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;

    ScopedLogCapture reopenLog;
    // The value written after the recovery comes back without a new error, so the replacement is a
    // real file and the recovery does not repeat.
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("CityLvlOpen"), 3);
    EXPECT_EQ(ErrorCount(reopenLog), 0u);
  }
}

TEST_F(StoreRecoveryTest, ASecondBreakageGetsItsOwnName) {
  std::vector<std::string> messages;
  for (int round = 0; round < 3; ++round) {
    // The previous round's store is closed by now and its file is overwritten in place. The round
    // number tells the three copies apart later.
    WriteBytes(path, Str("garbage ", round, std::string(4000, '#')));
    ScopedLogCapture log;
    KeyValueStore store(path);
    ASSERT_TRUE(store.persistent());
    ASSERT_EQ(ErrorCount(log), 1u);
  }
  // Within one second the names differ only by a -N suffix; every copy is kept.
  std::vector<std::string> asides = AsideFiles(dir.path());
  ASSERT_EQ(asides.size(), 3u);
  std::vector<std::string> contents;
  for (const std::string& aside : asides) {
    EXPECT_TRUE(IsAsideName(fs::path(aside).filename().string(), true)) << aside;
    // "garbage " is 8 characters and the round number adds one, so 9 characters identify a copy.
    contents.push_back(ReadBytes(aside).substr(0, 9));
  }
  // Sorted because a directory listing has no fixed order.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

TEST_F(StoreRecoveryTest, AnEmptyFileOrDatabaseBecomesAStore) {
  // No content means nothing to lose: such a file is taken over without a complaint.
  for (const char* sql : {"", "PRAGMA user_version = 5;"}) {
    SCOPED_TRACE(sql);
    fs::remove(path);
    WriteBytes(path, "");
    if (sql[0]) ExecSql(path, sql);
    ScopedLogCapture log;
    {
      KeyValueStore store(path);
      EXPECT_TRUE(store.persistent());
      store.SetFloat("MinimapCameraHeight", 80.f);
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.GetFloat("MinimapCameraHeight"), 80.f);
    EXPECT_EQ(ErrorCount(log), 0u);
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
  }
}

TEST_F(StoreRecoveryTest, EntriesOfAnUnknownTypeAreSkippedButKept) {
  {
    KeyValueStore store(path);
    store.SetInt("good", 1);
    store.SetInt("replaced", 2);
  }
  // Two different misfits: 'future' has a type number the store does not know, and 'replaced'
  // keeps its integer type but now holds text. Together they are the 2 entries counted as skipped
  // below.
  ExecSql(path, "INSERT INTO prefs VALUES('future', 9, x'00ff');"
                "UPDATE prefs SET value = 'text' WHERE key = 'replaced';");
  {
    ScopedLogCapture log;
    KeyValueStore store(path);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("future"));
    EXPECT_FALSE(store.HasKey("replaced"));
    EXPECT_EQ(ErrorCount(log), 0u);
    EXPECT_TRUE(log.Contains("skipped 2 entries"));
    // The skipped row is still in the table, so this write has to replace it rather than fail on a
    // duplicate key.
    store.SetInt("replaced", 3);
  }
  KeyValueStore store(path);
  EXPECT_EQ(store.GetInt("replaced"), 3);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  // Asked through SQLite directly, because the store hides entries it skipped.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type FROM prefs WHERE key = 'future'", -1, &select, nullptr),
            SQLITE_OK);
  EXPECT_EQ(sqlite3_step(select), SQLITE_ROW) << "the unknown entry stays in the file";
  sqlite3_finalize(select);
  sqlite3_close(db);
}

// A store whose progress sits in its log, as after the game was killed: the child writes
// and dies without closing, leaving the -wal and -shm files beside it.
void WriteAndDie(const std::string& path) {
  const int status = cw::testing::RunInChild([&] {
    Debug::SetStderrEnabled(false);
    // Never deleted, and _exit runs no destructors, so the store is not closed and its log is not
    // folded into the main file.
    auto* store = new KeyValueStore(path);
    store->SetInt("CityLvlOpen", 4);
    _exit(store->persistent() ? 0 : 1);
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The case that uses this function takes permissions away from the -shm file, so it has to
  // exist.
  ASSERT_TRUE(fs::exists(path + "-shm"));
}

void WriteAndClose(const std::string& path) {
  KeyValueStore store(path);
  ASSERT_TRUE(store.persistent());
  store.SetInt("CityLvlOpen", 4);
}

// What the files beside the store look like from outside: size, time of change, permissions.
using FolderLook = std::map<std::string, std::tuple<uintmax_t, fs::file_time_type, fs::perms>>;
FolderLook LookAt(const std::string& folder) {
  FolderLook look;
  for (const auto& entry : fs::directory_iterator(folder)) {
    look[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time(),
                                              entry.status().permissions()};
  }
  return look;
}

// One way to put a store out of reach, run in the order `make`, `restrict`, `restore`.
// `shownReadOnly` tells whether its progress can still be read meanwhile or the run starts with
// nothing.
struct UntouchedCase {
  const char* name;
  void (*make)(const std::string& path);
  // Takes the store out of reach, and gives it back.
  void (*restrict)(const std::string& path);
  void (*restore)(const std::string& path);
  bool shownReadOnly;
};

void Chmod(const std::string& file, fs::perms perms) { fs::permissions(file, perms); }
const fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write;
const fs::perms kFolder = fs::perms::owner_all;
// Read lists the folder and execute reaches the files in it. Without write, no file can be
// created, renamed or removed there.
const fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

// The -shm case needs WriteAndDie, since a clean close leaves no such file. The last two cases
// keep the main file readable, so they alone show the progress.
const UntouchedCase kUntouchedCases[] = {
    {"a newer layout", WriteAndClose,
     [](const std::string& path) { ExecSql(path, "PRAGMA user_version = 2;"); },
     [](const std::string& path) { ExecSql(path, "PRAGMA user_version = 1;"); }, false},
    {"the file unreadable", WriteAndClose,
     [](const std::string& path) { Chmod(path, fs::perms::none); },
     [](const std::string& path) { Chmod(path, kReadWrite); }, false},
    {"its -shm unreadable", WriteAndDie,
     [](const std::string& path) { Chmod(path + "-shm", fs::perms::none); },
     [](const std::string& path) { Chmod(path + "-shm", kReadWrite); }, false},
    {"the file read-only", WriteAndClose,
     [](const std::string& path) { Chmod(path, fs::perms::owner_read); },
     [](const std::string& path) { Chmod(path, kReadWrite); }, true},
    {"the folder read-only", WriteAndClose,
     [](const std::string& path) { Chmod(fs::path(path).parent_path(), kReadOnlyFolder); },
     [](const std::string& path) { Chmod(fs::path(path).parent_path(), kFolder); }, true},
};

// A store that cannot be opened for writing is not damaged: it keeps every byte where it
// is, shows its progress read-only when it can be read, and the next run that can reach it
// finds the progress.
TEST_F(StoreRecoveryTest, AStoreOutOfReachIsLeftUntouched) {
  for (const UntouchedCase& c : kUntouchedCases) {
    SCOPED_TRACE(c.name);
    testing::TempDir caseDir;
    const std::string file = caseDir.File("progress.db");
    // Root passes file permissions by, so the cases would restrict nothing. The files are made
    // inside the body so that they belong to the user who then opens them.
    testing::RunWithoutRoot(caseDir.path(), [&] {
      c.make(file);
      if (HasFatalFailure()) return;
      c.restrict(file);
      // Taken after `restrict`, whose own changes must not count as the store's.
      const FolderLook before = LookAt(caseDir.path());
      {
        ScopedLogCapture log;
        KeyValueStore store(file);
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.readOnly(), c.shownReadOnly);
        // The 4 was written by `make`; a store that could not be read gives the default 0.
        EXPECT_EQ(store.GetInt("CityLvlOpen"), c.shownReadOnly ? 4 : 0);
        ASSERT_EQ(ErrorCount(log), 1u);
        const std::string& message = log.sink().entries().back().message;
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find(c.shownReadOnly ? "read-only" : "in memory only"), std::string::npos)
            << message;

        // Writes hold for the run; on a read-only store each says it was not saved.
        store.SetInt("CityLvlOpen", 5);
        KeyValueStore::Transaction together(store);
        store.SetInt("CityCoin_Cover", 100);
        store.SetInt("Cover_1", 1);
        EXPECT_TRUE(together.Commit());
        EXPECT_EQ(store.GetInt("CityLvlOpen"), 5);
        EXPECT_EQ(store.GetInt("Cover_1"), 1);
        // Read-only gives 3: one error from opening, one for the single write and one for the
        // transaction as a whole. In memory only, the opening error stands alone.
        EXPECT_EQ(ErrorCount(log), c.shownReadOnly ? 3u : 1u);
      }
      FolderLook after = LookAt(caseDir.path());
      // Reading a log-mode file read-only may leave empty lock files beside it.
      for (const char* companion : {"progress.db-wal", "progress.db-shm"}) {
        // A companion that existed before stays in the comparison, and so does a new one above
        // 32768 bytes: a new log of 40000 bytes would fail the test.
        if (!before.count(companion) && after.count(companion) && std::get<0>(after[companion]) <= 32768) {
          after.erase(companion);
        }
      }
      EXPECT_EQ(after, before) << "the files stay exactly as they were";
      EXPECT_TRUE(AsideFiles(caseDir.path()).empty());

      // Comes after the second look, because it changes the files itself. It also gives back the
      // write permission needed to delete the folder's files afterwards.
      c.restore(file);
      ScopedLogCapture log;
      KeyValueStore reopened(file);
      EXPECT_TRUE(reopened.persistent());
      // 4 and not 5: what was written while the store was out of reach lasted for that run and
      // must not turn up in the file.
      EXPECT_EQ(reopened.GetInt("CityLvlOpen"), 4);
      EXPECT_FALSE(reopened.HasKey("Cover_1"));
      EXPECT_EQ(ErrorCount(log), 0u);
    });
  }
}

}  // namespace
}  // namespace cw
