#include "engine/core/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/StringUtil.h"

extern char** environ;

namespace cw {

bool StartDetached(const std::vector<std::string>& arguments, std::string& error) {
  if (arguments.empty()) {
    error = "no program to start";
    return false;
  }
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Every descriptor past standard error is closed in the child before the program runs: the
  // progress store, the log, the telemetry file and the sound device stay ours alone, even
  // those a library opened without close-on-exec.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    error = Str("cannot start ", arguments[0], ": ", std::strerror(failed));
    return false;
  }
  // Reaped when it ends, however long it runs: the frame never waits for it, and no signal
  // handler is needed.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace cw
