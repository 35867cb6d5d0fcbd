#pragma once
// What the benchmarks that run the whole game share: a fresh data folder of their own, and the
// options of a headless game in one scene at a fixed frame time.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "app/Options.h"

namespace cw::bench {

// An empty folder in the system's temporary folder, named after the benchmark, the run's tag
// and the process (so parallel runs never share a store).
inline std::string FreshDataDir(std::string_view bench, std::string_view tag) {
  const std::string name = "cw_" + std::string(bench) + "_" + std::string(tag) + "_" + std::to_string(getpid());
  const std::string dir = (std::filesystem::temp_directory_path() / name).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A headless game that opens `scene` and keeps its store in `dataDir`, every frame 1/60 s.
inline app::Options HeadlessGameOptions(std::string_view scene, const std::string& dataDir) {
  app::Options options;
  options.headless = true;
  options.scene = std::string(scene);
  options.frameTime = 1.0f / 60.0f;
  options.dataDir = dataDir;
  return options;
}

}  // namespace cw::bench
