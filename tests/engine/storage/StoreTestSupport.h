#pragma once
// Shared helpers for the store tests: a temporary folder removed after the test, and
// direct SQLite access for preparing files and reading them back.

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace cw::testing {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/cw-storage-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.path().empty()) << "mkdtemp failed"; }

  TempDir dir;
  const std::string path = dir.File("progress.db");
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file through a separate connection, as another program would.
inline void ExecSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

inline size_t ErrorCount(const ScopedLogCapture& log) {
  size_t count = 0;
  for (const LogEntry& entry : log.sink().entries()) count += entry.type == LogType::Error;
  return count;
}

// Runs `body` in a forked child, which ends where `body` calls _exit, else with exit code 0;
// returns the child's wait status (-1 when it could not be started).
inline int RunInChild(const std::function<void()>& body) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    body();
    std::fflush(stdout);
    _exit(0);
  }
  int status = -1;
  if (child > 0 && waitpid(child, &status, 0) != child) status = -1;
  return status;
}

// Runs `body` in a forked child as a user without root's way past file permissions, so that
// unreadable and unwritable files behave for the store as they do for a player. The folder
// is handed to that user first. Failures inside the child are printed there and fail the
// test here. Run directly when the test already runs as such a user.
inline void RunWithoutRoot(const std::string& folder, const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
  const int status = RunInChild([&] {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    body();
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed: " << status;
}

}  // namespace cw::testing
