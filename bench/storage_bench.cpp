// Progress store costs: a cached read (made many times per frame by game code) and a
// committed write to a file store.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/StringUtil.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// A temporary folder for one benchmark run, removed afterwards.
class BenchDir {
 public:
  BenchDir() {
    char pattern[] = "/tmp/cw-storage-bench-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string StorePath() const { return path_ + "/" + cw::KeyValueStore::kFileName; }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

// A store file in the folder; nothing (and the benchmark skipped) when it cannot be opened.
std::unique_ptr<cw::KeyValueStore> OpenStore(const BenchDir& dir, benchmark::State& state) {
  auto store = dir.ok() ? std::make_unique<cw::KeyValueStore>(dir.StorePath()) : nullptr;
  if (!store || !store->persistent()) {
    state.SkipWithError("could not open a store file");
    return nullptr;
  }
  return store;
}

void BM_StoreCachedRead(benchmark::State& state) {
  BenchDir dir;
  std::unique_ptr<cw::KeyValueStore> opened = OpenStore(dir, state);
  if (!opened) return;
  cw::KeyValueStore& store = *opened;
  std::vector<std::string> keys;
  for (int i = 0; i < 1000; ++i) {
    keys.push_back(cw::Str("Key_", i, "_CityChallengeID"));
    store.SetInt(keys.back(), i);
  }
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[next]));
    if (++next == keys.size()) next = 0;
  }
  state.counters["store_cached_read_ns"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreCachedRead);

void BM_StoreWrite(benchmark::State& state) {
  BenchDir dir;
  std::unique_ptr<cw::KeyValueStore> opened = OpenStore(dir, state);
  if (!opened) return;
  cw::KeyValueStore& store = *opened;
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) keys.push_back(cw::Str("Key_", i));
  int value = 0;
  for (auto _ : state) {
    store.SetInt(keys[value & 63], value);
    ++value;
  }
  state.counters["store_write_us"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreWrite);

}  // namespace
