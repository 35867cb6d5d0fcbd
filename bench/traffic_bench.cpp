// The city's traffic: one physics step of the story scene with 30 AI vehicles and the
// player's coach (AI, navigation, vehicles and physics, and the frame work that goes with a
// step), the AI drivers' own work per vehicle and step, and the navigation mesh of the city,
// built and read back from its cache.
//
//   traffic30_step_us          a story step with 30 AI vehicles, everything in it
//   traffic30_ai_us            the drivers' own work (rays, path, pedals, scans) per vehicle and step
//   navmesh_build_ms           the city's mesh built from its colliders
//   navmesh_cache_read_ms      the same mesh read from its cache file

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "app/Game.h"
#include "app/Options.h"
#include "content/traffic/CityTraffic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/ai/DVS_AICarController.h"
#include "game/flow/SceneFlow.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

std::string FreshDataDir(const char* tag) { return bench::FreshDataDir("traffic_bench", tag); }

app::Options StoryOptions(const std::string& dataDir) { return bench::HeadlessGameOptions(flow::kStoryScene, dataDir); }

void BM_Traffic30Step(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  content::traffic::SetCityTrafficCount(30);
  const std::string dataDir = FreshDataDir("step");
  {
    app::Game game(StoryOptions(dataDir));
    if (!game.Start()) {
      state.SkipWithError("the story scene did not start");
      return;
    }
    // Let the traffic get going.
    for (int i = 0; i < 300; ++i) game.Frame();
    std::vector<DVS_AICarController*> drivers = FindObjectsOfType<DVS_AICarController>();
    constexpr int kFrames = 600;
    double stepSeconds = 0.0, aiSeconds = 0.0;
    long steps = 0, aiSteps = 0;
    for (auto _ : state) {
      const double before = Time::fixedTime();
      const auto started = Clock::now();
      for (int i = 0; i < kFrames; ++i) game.Frame();
      stepSeconds += std::chrono::duration<double>(Clock::now() - started).count();
      steps += static_cast<long>((Time::fixedTime() - before) / Time::fixedDeltaTime() + 0.5);
      // The drivers alone: a step's work each, with the world as it stands.
      const auto aiStarted = Clock::now();
      for (int repeat = 0; repeat < 20; ++repeat) {
        for (DVS_AICarController* ai : drivers) {
          ai->Update();
          ai->FixedUpdate();
        }
      }
      aiSeconds += std::chrono::duration<double>(Clock::now() - aiStarted).count();
      aiSteps += 20 * static_cast<long>(drivers.size());
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    }
    state.counters["traffic30_step_us"] = stepSeconds / static_cast<double>(std::max(steps, 1L)) * 1e6;
    state.counters["traffic30_ai_us"] = aiSeconds / static_cast<double>(std::max(aiSteps, 1L)) * 1e6;
    state.counters["traffic30_vehicles_count"] = static_cast<double>(drivers.size());
  }
  content::traffic::SetCityTrafficCount(0);
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_Traffic30Step)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NavmeshBuild(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  const std::string dataDir = FreshDataDir("navmesh");
  {
    app::Game game(StoryOptions(dataDir));
    if (!game.Start()) {
      state.SkipWithError("the story scene did not start");
      return;
    }
    auto* surface = FindObjectOfType<NavMeshSurface>();
    if (!surface) {
      state.SkipWithError("no navigation surface in the story scene");
      return;
    }
    const NavMeshGeometry geometry = surface->GatherGeometry();
    const std::string cache = dataDir + "/bench-navmesh.bin";
    double buildMs = 0.0, readMs = 0.0;
    int runs = 0;
    for (auto _ : state) {
      NavMesh mesh;
      std::string error;
      const auto started = Clock::now();
      if (!mesh.Build(geometry, surface->build, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      const auto built = Clock::now();
      buildMs += std::chrono::duration<double, std::milli>(built - started).count();
      mesh.Save(cache, 1u, error);
      NavMesh read;
      const auto reading = Clock::now();
      read.Load(cache, 1u, error);
      readMs += std::chrono::duration<double, std::milli>(Clock::now() - reading).count();
      state.SetIterationTime(std::chrono::duration<double>(built - started).count());
      ++runs;
    }
    state.counters["navmesh_build_ms"] = buildMs / runs;
    state.counters["navmesh_cache_read_ms"] = readMs / runs;
    state.counters["navmesh_polygons_count"] = surface->polygonCount;
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_NavmeshBuild)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cw
