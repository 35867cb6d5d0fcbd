// The engine's frame with many components: only those with a frame hook may cost anything.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace cw {
namespace {

class Ticker final : public Component {
  CW_COMPONENT(Ticker)
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

// Overrides no frame hook, so any time these add to a frame is pure overhead.
class Inert final : public Component {
  CW_COMPONENT(Inert)
 public:
  float value = 0.0f;
};

void BM_EngineFrame(benchmark::State& state) {
  constexpr int kHooked = 10'000;
  constexpr int kInertPerHooked = 10;
  Engine engine;
  for (int i = 0; i < kHooked; ++i) {
    GameObject* object = GameObject::Create("Bench");
    object->AddComponent<Ticker>();
    // Makes 100,000 of these beside 10,000 Tickers, so a frame that walked every component would
    // show it in the figures.
    for (int j = 0; j < kInertPerHooked; ++j) object->AddComponent<Inert>();
  }
  engine.Frame(1.0f / 60.0f);  // everything has started
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  // Iterations times 1e-6 over elapsed seconds, then inverted, gives microseconds per frame.
  state.counters["engine_frame_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // The same inversion spread over the Tickers alone: a 50 us frame reads as 5 ns each, with
  // whatever the Inert components cost included.
  state.counters["dispatch_per_hooked_component_ns"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kHooked * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw
