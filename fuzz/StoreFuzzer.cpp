// The progress store: a file of any bytes opened as the store, in a folder of its own. Opening
// never throws; a store that could neither keep nor read the file holds nothing (one opened
// read-only, as SQLite opens a file of a newer write format, shows what it holds), and every
// key reads.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

std::filesystem::path folder;

void RemoveFolder() { std::filesystem::remove_all(folder); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Memory-backed when the system has it: the store syncs its file on every write.
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/cw-fuzz-store-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  folder = pattern;
  std::atexit(RemoveFolder);
  cw::Debug::SetStderrEnabled(false);  // a broken file logs a line every run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The last run's file, its log and what was moved aside go first.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  const std::string path = (folder / cw::KeyValueStore::kFileName).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  cw::KeyValueStore store(path);
  if (!store.persistent() && !store.readOnly() && store.count() != 0) std::abort();
  for (const char* key : {"CityCoin_Cover", "PlayerBusPointer", "MusicVolume", "PlayerName", "Level0", ""}) {
    (void)store.HasKey(key);
    (void)store.GetInt(key, -1);
    (void)store.GetFloat(key, -1.0f);
    (void)store.GetString(key, "none");
  }
  return 0;
}
