// The cost of the coach's mirrors and of distance detail, in the time challenge's city at
// quality 5 (the story now starts on foot, with the mirrors off).
//
// mirrors_frame_ms: the renderer's CPU time (GL stubbed, bench/RenderTiming.h) of a frame from
// the chase camera with the player's coach's mirrors drawing (both outside ones and the
// rear-view one: mirrors_drawn); mirrors_off_frame_ms the same frames with the mirrors
// switched off, mirrors_frame_ratio the one over the other, and mirrors_extra_draw_calls what
// the mirror views add.
//
// lod_traffic30_frame_us: the median of 600 whole frames (the game's update, physics and sound,
// and the renderer's CPU side) of the same scene with 30 more vehicles of the garage's kinds standing
// in its lanes, 20 to 700 m from the coach, their distance detail on; lod_off_traffic30_frame_us
// the same with every vehicle's detail kept on.

#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Telemetry.h"
#include "bench/BenchGame.h"
#include "bench/RenderTiming.h"
#include "content/city/CityGenerator.h"
#include "content/vehicle/Coaches.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/ui/Screen.h"
#include "game/effects/DVS_LOD.h"
#include "game/effects/DVS_Mirror.h"
#include "game/flow/SceneFlow.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {
namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 120;
constexpr int kTraffic = 30;

// The time challenge's city (the coach driven from the first frame) on a hidden window, the
// renderer ready, everything at its highest quality.
struct StoryStage {
  std::unique_ptr<platform::Window> window;
  std::string dataDir;
  std::unique_ptr<app::Game> game;
  std::unique_ptr<render::RenderSystem> renderer;
  std::string error;

  bool Open() {
    window = bench::OpenBenchWindow(error);
    if (!window) return false;
    dataDir = bench::FreshDataDir("mirrors_bench", "city");
    game = std::make_unique<app::Game>(bench::HeadlessGameOptions(flow::kTimeChallengeScene, dataDir));
    Application::SetHeadless(false);
    QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
    renderer = std::make_unique<render::RenderSystem>();
    if (!renderer->Initialize(&platform::Window::GetProcAddress, window->isES(), error)) return false;
    Screen::SetResolution(window->drawableWidth(), window->drawableHeight());
    if (!game->Start()) {
      error = "the time challenge scene did not load";
      return false;
    }
    for (Light* light : Light::allLights()) {
      if (light->type == LightType::Directional) light->shadows = LightShadows::Soft;
    }
    return true;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      game->Frame();
      renderer->Render();
    }
  }

  ~StoryStage() {
    renderer.reset();
    game.reset();
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
  }
};

void Skip(benchmark::State& state, const std::string& why) {
  state.SkipWithError(why.c_str());
  for (auto _ : state) {
  }
}

struct MirrorFigures {
  double ms = 0.0;
  int drawCalls = 0;
  int textureCameras = 0;
};

MirrorFigures TimeRenderer(StoryStage& stage) {
  const render::GlApi noop = bench::NoopGlApi();
  double totalMs = 0.0, withDriverMs = 0.0;
  for (int i = 0; i < kTimedFrames; ++i) {
    stage.game->Frame();
    totalMs += bench::TimedRender(*stage.renderer, noop, withDriverMs);
  }
  return {totalMs / kTimedFrames, stage.renderer->stats().drawCalls, stage.renderer->stats().textureCameras};
}

void BM_MirrorsFrame(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  StoryStage stage;
  if (!stage.Open()) {
    Debug::SetStderrEnabled(true);
    return Skip(state, stage.error);
  }
  stage.Frames(kWarmUpFrames);
  const MirrorFigures with = TimeRenderer(stage);
  std::vector<DVS_Mirror*> mirrors = FindObjectsOfType<DVS_Mirror>();
  for (DVS_Mirror* mirror : mirrors) {
    mirror->SetEnabled(false);
    if (auto* camera = mirror->GetComponent<Camera>()) camera->SetEnabled(false);
  }
  stage.Frames(2);
  const MirrorFigures without = TimeRenderer(stage);
  Debug::SetStderrEnabled(true);
  if (with.textureCameras < 2) return Skip(state, "the player's coach did not draw its mirrors");
  for (auto _ : state) state.SetIterationTime(with.ms / 1000.0);
  std::printf("mirrors_frame_ms %.3f ms\n", with.ms);
  std::printf("mirrors_off_frame_ms %.3f ms\n", without.ms);
  std::printf("mirrors_frame_ratio %.3f x\n", without.ms > 0.0 ? with.ms / without.ms : 0.0);
  std::printf("mirrors_extra_draw_calls %d count\n", with.drawCalls - without.drawCalls);
  std::printf("mirrors_drawn %d count\n", with.textureCameras - without.textureCameras);
  std::fflush(stdout);
}

BENCHMARK(BM_MirrorsFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// 30 vehicles in the city's lanes, spread from near the coach to far off: the lanes' middles
// sorted by their distance from it, every k-th taken.
std::vector<GameObject*> PlaceTraffic(const Vector3& from) {
  std::vector<std::pair<float, const RoadLane*>> lanes;
  for (const RoadLane& lane : content::city::Plan().lanes) {
    const float d = Vector3::Distance((lane.from + lane.to) * 0.5f, from);
    if (d > 20.0f && d < 700.0f && Vector3::Distance(lane.from, lane.to) > 20.0f) lanes.emplace_back(d, &lane);
  }
  std::sort(lanes.begin(), lanes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GameObject*> traffic;
  if (lanes.empty()) return traffic;
  for (int i = 0; i < kTraffic; ++i) {
    const RoadLane& lane = *lanes[static_cast<size_t>(i) * lanes.size() / kTraffic].second;
    const Vector3 along = (lane.to - lane.from).normalized();
    const Vector3 at = (lane.from + lane.to) * 0.5f + Vector3::up * 0.3f;
    const auto kind = static_cast<content::VehicleKind>(i % content::kVehicleKindCount);
    GameObject* vehicle = Instantiate(content::VehicleTemplate(kind), at, Quaternion::LookRotation(along, Vector3::up));
    vehicle->SetName("Traffic");
    traffic.push_back(vehicle);
  }
  return traffic;
}

struct FrameCounts {
  int soundsOn = 0, particlesOn = 0;
};

FrameCounts Count(const std::vector<GameObject*>& traffic) {
  FrameCounts counts;
  for (GameObject* vehicle : traffic) {
    for (AudioSource* source : vehicle->GetComponentsInChildren<AudioSource>()) counts.soundsOn += source->isPlaying() ? 1 : 0;
    counts.particlesOn += static_cast<int>(vehicle->GetComponentsInChildren<ParticleSystem>().size());
  }
  return counts;
}

// The median frame of many: the machine's other work lands on a few frames, not on the middle.
double TimeWholeFrames(StoryStage& stage) {
  constexpr int kFrames = 600;
  const render::GlApi noop = bench::NoopGlApi();
  std::vector<double> us;
  us.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    stage.game->Frame();
    const render::GlApi saved = render::gl;
    render::gl = noop;
    stage.renderer->Render();
    render::gl = saved;
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(us.begin(), us.begin() + kFrames / 2, us.end());
  return us[kFrames / 2];
}

void BM_LodTraffic30Frame(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  StoryStage stage;
  if (!stage.Open()) {
    Debug::SetStderrEnabled(true);
    return Skip(state, stage.error);
  }
  DVS_CarControllerV4* coach = app::FindPlayerVehicle();
  const std::vector<GameObject*> traffic = PlaceTraffic(coach ? coach->transform()->position() : Vector3::zero);
  stage.Frames(kWarmUpFrames);
  const FrameCounts onCounts = Count(traffic);
  const double onUs = TimeWholeFrames(stage);

  for (DVS_LOD* lod : FindObjectsOfType<DVS_LOD>()) {
    lod->SetEnabled(false);
    for (int g = 0; g < DVS_LOD::kGroupCount; ++g) {
      for (const Ptr<GameObject>& part : lod->Group(g).group) {
        if (part) part->SetActive(true);
      }
    }
  }
  stage.Frames(30);
  const FrameCounts offCounts = Count(traffic);
  const double offUs = TimeWholeFrames(stage);
  Debug::SetStderrEnabled(true);
  if (traffic.size() != kTraffic) return Skip(state, "the city has too few lanes for the traffic");
  std::fprintf(stderr, "lod bench: detail on: %d sounds playing, %d particle systems on; off: %d and %d\n",
               onCounts.soundsOn, onCounts.particlesOn, offCounts.soundsOn, offCounts.particlesOn);
  for (auto _ : state) state.SetIterationTime(onUs / 1.0e6);
  std::printf("lod_traffic30_frame_us %.1f us\n", onUs);
  std::printf("lod_off_traffic30_frame_us %.1f us\n", offUs);
  std::fflush(stdout);
}

BENCHMARK(BM_LodTraffic30Frame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw
