// Opening an address with the desktop's opener: the game goes on at once, the opener holds
// none of the game's files, and it is reaped when it ends. A stand-in opener on PATH lists
// its open descriptors and waits until the test lets it go.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/ChildProcess.h"

namespace cw::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Polls for up to ten seconds; the opener and the reaper are other processes and threads.
template <typename Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

class AddressOpenerTest : public ::testing::Test {
 protected:
  AddressOpenerTest() {
    char pattern[] = "/tmp/cw-opener-XXXXXX";
    dir = mkdtemp(pattern);
    // Writes its pid and its descriptors (with what they point at), then waits up to 5 s
    // for the test's "release" file before it says it is done.
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\n"
                                       "cd '" << dir.string() << "'\n"
                                       "echo $$ > pid.tmp && mv pid.tmp pid\n"
                                       "ls -l /proc/$$/fd > fds.tmp && mv fds.tmp fds\n"
                                       "n=0\n"
                                       "while [ ! -e release ] && [ $n -lt 50 ]; do sleep 0.1; n=$((n+1)); done\n"
                                       "echo \"$1\" > done\n";
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* path = getenv("PATH");
    savedPath = path ? path : "";
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    Application::SetUrlOpener(nullptr);
    Application::SetHeadless(false);
  }
  ~AddressOpenerTest() override {
    setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(dir);
  }

  fs::path dir;
  std::string savedPath;
};

TEST_F(AddressOpenerTest, TheGameGoesOnWhileTheOpenerRunsAndItHoldsNoneOfOurFiles) {
  // A file of ours opened without close-on-exec, as a library might.
  const int held = ::open((dir / "held-by-the-game").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(held, 3);

  Application::OpenURL("https://example.org/cobbleway");
  EXPECT_FALSE(fs::exists(dir / "done")) << "OpenURL waited for the opener to end";

  ASSERT_TRUE(Eventually([&] { return fs::exists(dir / "fds"); })) << "the opener did not start";
  const std::string fds = Read(dir / "fds");
  EXPECT_EQ(fds.find("held-by-the-game"), std::string::npos) << fds;
  ::close(held);

  std::ofstream(dir / "release") << "go";
  ASSERT_TRUE(Eventually([&] { return fs::exists(dir / "done"); }));
  EXPECT_EQ(Read(dir / "done"), "https://example.org/cobbleway\n");
  // Once it has ended it is reaped: no zombie stays behind under our pid.
  const std::string pid = Read(dir / "pid").substr(0, Read(dir / "pid").find('\n'));
  EXPECT_TRUE(Eventually([&] { return !fs::exists("/proc/" + pid); })) << "opener " << pid << " was not reaped";
}

TEST(StartDetached, AProgramThatIsNotThereSaysSo) {
  std::string error;
  EXPECT_FALSE(StartDetached({"cw-no-such-opener"}, error));
  EXPECT_NE(error.find("cannot start cw-no-such-opener"), std::string::npos) << error;
}

}  // namespace
}  // namespace cw::testing
