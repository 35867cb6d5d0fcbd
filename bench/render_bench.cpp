// One rendered frame of the story scene from the chase camera, everything on (quality 5: sun
// shadows, particles, trails, flares, the UI), and the peak memory of a five-minute drive.
//
// frame_cpu_ms: the CPU time of the renderer's frame (gathering and culling, shadow casters,
// batching, sprites, the UI, building and issuing the commands), the GPU's own work kept out
// (bench/RenderTiming.h). frame_cpu_with_driver_ms is the real frame's time on this machine's driver (the
// GPU waited for before and after it), for comparison.
// draw_calls: the draw calls of that frame.
// story_peak_rss_mb: VmHWM of a separate headless process that drives the player's coach
// through the story scene for five minutes of game time with fixed inputs.
//
// menu_frame_ms: one frame of the home menu at 1280 x 720 over its live-city backdrop (the
// city, the coach at the stop, the circling camera), the renderer's CPU side timed as for
// frame_cpu_ms; menu_frame_no_backdrop_ms the same menu with the backdrop switched off (the
// panels over the clear colour); the _with_driver_ms figures are the same frames on this
// machine's driver (the software renderer where there is no GPU); menu_draw_calls the
// backdrop frame's draw calls.

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Telemetry.h"
#include "bench/BenchGame.h"
#include "bench/RenderTiming.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/controls/DVS_DashboardInputs.h"
#include "game/controls/DVS_Inputs.h"
#include "game/controls/DVS_UI_DashboardDisplay.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/story/AddonCam.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/VanPickUp.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

constexpr int kDriveFrames = 5 * 60 * 60;  // five minutes at 60 frames a second
constexpr int kWarmUpFrames = 180;
constexpr int kTimedFrames = 120;

std::string FreshDataDir(const char* tag) { return bench::FreshDataDir("render_bench", tag); }

app::Options StoryOptions(const std::string& dataDir) { return bench::HeadlessGameOptions(flow::kStoryScene, dataDir); }

// Starts the game in story level 1 with the player at the wheel of its coach, the engine
// started: the story begins on foot, and the drives time the coach.
bool StartAtTheWheel(app::Game& game) {
  if (!game.Start()) return false;
  PlayerPrefs::SetInt(keys::CityLvlNo, 1);
  if (!game.engine().LoadSceneNow(flow::kStoryScene) || !City_Season_Dealers::instance) return false;
  game.Frame();
  City_Season_Dealers::instance->OnCoachReached();
  City_Season_Dealers::instance->On_PassengerCoach();
  return true;
}

// Fixed inputs: steady throttle straight down the street, a brake now and then. (Any steady
// weave put the coach against a kerb within a few metres and held it there.)
void DriveInputs(int frame) {
  DVS_CarControllerV4* vehicle = app::FindPlayerVehicle();
  if (!vehicle) return;
  const float t = static_cast<float>(frame) * kFrameTime;
  const bool braking = std::fmod(t, 40.0f) > 36.0f;
  vehicle->OverrideInputs(DVS_Inputs::Driving(braking ? 0.0f : 0.6f, braking ? 0.8f : 0.0f));
}

double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return -1.0;
}

// The five-minute drive in a child process, so that its peak is the game's alone.
double HeadlessDrivePeakMb() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1.0;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    Debug::SetStderrEnabled(false);
    double peak = -1.0;
    {
      const std::string dataDir = FreshDataDir("drive");
      app::Game game(StoryOptions(dataDir));
      if (StartAtTheWheel(game)) {
        float travelled = 0.0f;
        Vector3 last = Vector3::zero;
        bool seen = false;
        for (int frame = 0; frame < kDriveFrames; ++frame) {
          DriveInputs(frame);
          game.Frame();
          if (DVS_CarControllerV4* vehicle = app::FindPlayerVehicle()) {
            const Vector3 at = vehicle->transform()->position();
            if (seen) travelled += (at - last).magnitude();
            last = at;
            seen = true;
          }
        }
        peak = PeakResidentMb();
        std::fprintf(stderr, "story drive: %s, %.0f m driven in five minutes\n",
                     seen ? "the player's coach" : "no player vehicle in the scene", travelled);
      }
      std::filesystem::remove_all(dataDir);
    }
    const ssize_t written = write(pipeEnds[1], &peak, sizeof(peak));
    _exit(written == sizeof(peak) ? 0 : 1);
  }
  close(pipeEnds[1]);
  double peak = -1.0;
  if (child < 0 || read(pipeEnds[0], &peak, sizeof(peak)) != sizeof(peak)) peak = -1.0;
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return peak;
}

// The scene's main camera; without one (the scene holds no player camera yet) a stand-in
// follows the player's coach from behind and above, as the chase camera does.
struct ChaseView {
  Camera* camera = nullptr;
  bool standIn = false;
  void Follow() {
    if (!standIn) return;
    Vector3 target = Vector3::zero, forward = Vector3::forward;
    if (DVS_CarControllerV4* vehicle = app::FindPlayerVehicle()) {
      target = vehicle->transform()->position();
      forward = vehicle->transform()->forward();
    }
    camera->transform()->SetPosition(target - forward * 9.0f + Vector3::up * 3.5f);
    camera->transform()->LookAt(target + Vector3::up * 1.2f);
  }
};

void BM_StoryFrame(benchmark::State& state) {
  const double peakMb = HeadlessDrivePeakMb();

  std::string error;
  std::unique_ptr<platform::Window> window = bench::OpenBenchWindow(error);
  if (!window) {
    // The drive needs no GL: its figure stands on its own.
    std::printf("story_peak_rss_mb %.1f MB\n", peakMb);
    state.SkipWithError(("no GL context: " + error).c_str());
    for (auto _ : state) {
    }
    return;
  }
  Debug::SetStderrEnabled(false);
  const std::string dataDir = FreshDataDir("frame");
  {
    app::Game game(StoryOptions(dataDir));
    Application::SetHeadless(false);
    QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
    render::RenderSystem renderer;
    if (!renderer.Initialize(&platform::Window::GetProcAddress, window->isES(), error)) {
      state.SkipWithError(("no renderer: " + error).c_str());
      for (auto _ : state) {
      }
      return;
    }
    Screen::SetResolution(window->drawableWidth(), window->drawableHeight());
    if (!StartAtTheWheel(game)) {
      state.SkipWithError("the story scene did not load");
      for (auto _ : state) {
      }
      return;
    }
    ChaseView view;
    view.camera = Camera::main();
    if (!view.camera) {
      GameObject* object = GameObject::Create("BenchChaseCamera");
      object->SetTag("MainCamera");
      view.camera = object->AddComponent<Camera>();
      view.camera->farClipPlane = 600.0f;
      view.standIn = true;
    }
    // Everything on: the sun casts soft shadows.
    for (Light* light : Light::allLights()) {
      if (light->type == LightType::Directional) light->shadows = LightShadows::Soft;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      DriveInputs(frame);
      game.Frame();
      view.Follow();
      renderer.Render();
    }

    double totalMs = 0.0, withDriverMs = 0.0;
    int frames = 0;
    int drawCalls = 0;
    const render::GlApi noop = bench::NoopGlApi();
    for (auto _ : state) {
      double iterationMs = 0.0;
      for (int i = 0; i < kTimedFrames; ++i) {
        DriveInputs(kWarmUpFrames + frames);
        game.Frame();
        view.Follow();
        const double ms = bench::TimedRender(renderer, noop, withDriverMs);
        iterationMs += ms;
        totalMs += ms;
        drawCalls = renderer.stats().drawCalls;
        ++frames;
      }
      state.SetIterationTime(iterationMs / kTimedFrames / 1000.0);
    }
    const render::RenderStats& stats = renderer.stats();
    std::fprintf(stderr,
                 "render bench: %s camera, %zu mesh renderers in the scene; last frame: %d mesh, %d shadow, %d sprite, "
                 "%d UI draws, %d triangles, %d culled, %d mesh uploads\n",
                 view.standIn ? "a stand-in chase" : "the scene's", MeshRenderer::all().size(), stats.meshDraws,
                 stats.shadowDraws, stats.spriteDraws, stats.uiDraws, stats.triangles, stats.culled, stats.meshUploads);
    if (const char* folder = std::getenv("CW_RENDER_BENCH_SHOTS")) {
      renderer.WriteScreenshot(std::string(folder) + "/story.png", error);
    }
    // The same frame without the driving screen.
    int drawCallsNoHud = drawCalls;
    if (GameObject* hud = GameObject::Find("DrivingHud")) {
      hud->SetActive(false);
      game.Frame();
      view.Follow();
      renderer.Render();
      drawCallsNoHud = renderer.stats().drawCalls;
      hud->SetActive(true);
    }
    std::printf("frame_cpu_ms %.3f ms\n", frames > 0 ? totalMs / frames : 0.0);
    std::printf("draw_calls %d count\n", drawCalls);
    std::printf("draw_calls_no_hud %d count\n", drawCallsNoHud);
    std::printf("story_peak_rss_mb %.1f MB\n", peakMb);
    std::printf("frame_cpu_with_driver_ms %.3f ms\n", frames > 0 ? withDriverMs / frames : 0.0);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(dataDir);
  Debug::SetStderrEnabled(true);
}

BENCHMARK(BM_StoryFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The driving screen's own frame in the story scene; see the top.
void BM_HudFrame(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  const std::string dataDir = FreshDataDir("hud");
  {
    app::Game game(StoryOptions(dataDir));
    Screen::SetResolution(1920, 1080);
    GameObject* hud = StartAtTheWheel(game) ? GameObject::Find("DrivingHud") : nullptr;
    auto* inputs = hud ? hud->GetComponent<DVS_DashboardInputs>() : nullptr;
    auto* display = hud ? hud->GetComponent<DVS_UI_DashboardDisplay>() : nullptr;
    Canvas* canvas = hud ? hud->GetComponent<Canvas>() : nullptr;
    if (!inputs || !display || !canvas) {
      state.SkipWithError("the story scene has no driving screen");
      for (auto _ : state) {
      }
      Debug::SetStderrEnabled(true);
      return;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      DriveInputs(frame);
      game.Frame();
    }
    constexpr int kHudFrames = 2000;
    double totalUs = 0.0;
    int frames = 0;
    for (auto _ : state) {
      double iterationUs = 0.0;
      for (int i = 0; i < kHudFrames; ++i) {
        // A new physics state now and then, so the texts and needles change as they do.
        if (i % 20 == 0) {
          DriveInputs(kWarmUpFrames + frames);
          game.Frame();
        }
        const auto start = std::chrono::steady_clock::now();
        inputs->Update();
        display->Update();
        display->LateUpdate();
        canvas->ForceUpdateLayout();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        iterationUs += us;
        ++frames;
      }
      totalUs += iterationUs;
      state.SetIterationTime(iterationUs / kHudFrames / 1.0e6);
    }
    std::printf("hud_frame_us %.2f us\n", frames > 0 ? totalUs / frames : 0.0);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(dataDir);
  Debug::SetStderrEnabled(true);
}

BENCHMARK(BM_HudFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// story_frame_cpu_ms: one frame of story level 1 at its first stop, the renderer's CPU side
// timed as for frame_cpu_ms: the coach held in the bay with its doors open, its three
// passengers walking in, the city's traffic driving, the minimap's corner map shown (its
// camera drawing the city into its texture), the stop's still view of the doorway.
// story_draw_calls: that frame's draw calls; story_draw_calls_no_minimap the same frame with
// the map hidden, so the minimap's share is their difference. story_game_frame_ms: the
// game's own frame there (physics, the traffic's drivers, the walk, the story's components).
void BM_StoryStopFrame(benchmark::State& state) {
  std::string error;
  std::unique_ptr<platform::Window> window = bench::OpenBenchWindow(error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    for (auto _ : state) {
    }
    return;
  }
  Debug::SetStderrEnabled(false);
  const std::string dataDir = FreshDataDir("story_stop");
  {
    app::Game game(StoryOptions(dataDir));
    Application::SetHeadless(false);
    QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
    render::RenderSystem renderer;
    City_Season_Dealers* manager = nullptr;
    VanPickUp* stop = nullptr;
    if (renderer.Initialize(&platform::Window::GetProcAddress, window->isES(), error) && StartAtTheWheel(game)) {
      manager = City_Season_Dealers::instance.get();
      if (GameObject* found = GameObject::Find("VanPickUp")) stop = found->GetComponent<VanPickUp>();
    }
    GameObject* coach = manager ? manager->Coach() : nullptr;
    Collider* hull = coach ? coach->GetComponent<Collider>() : nullptr;
    if (!stop || !hull || manager->TotalMaps.empty()) {
      state.SkipWithError("story level 1 has no coach or no stop");
      for (auto _ : state) {
      }
      std::filesystem::remove_all(dataDir);
      Debug::SetStderrEnabled(true);
      return;
    }
    Screen::SetResolution(window->drawableWidth(), window->drawableHeight());
    // The coach arrives: the stop and its view take it, the doors open, the walk begins.
    stop->OnTriggerEnter(*hull);
    if (auto* view = stop->GetComponent<AddonCam>()) view->OnTriggerEnter(*hull);
    manager->TotalMaps[0]->SetActive(true);
    manager->OpenVanDoor();
    constexpr int kSettleFrames = 20;
    for (int frame = 0; frame < kSettleFrames; ++frame) {
      game.Frame();
      renderer.Render();
    }
    double totalMs = 0.0, withDriverMs = 0.0, gameMs = 0.0;
    int frames = 0, drawCalls = 0;
    const render::GlApi noop = bench::NoopGlApi();
    constexpr int kStopFrames = 90;  // 1.5 s of the passengers' walk
    for (auto _ : state) {
      double iterationMs = 0.0;
      for (int i = 0; i < kStopFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        gameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double ms = bench::TimedRender(renderer, noop, withDriverMs);
        iterationMs += ms;
        totalMs += ms;
        drawCalls = renderer.stats().drawCalls;
        ++frames;
      }
      state.SetIterationTime(iterationMs / kStopFrames / 1000.0);
    }
    manager->TotalMaps[0]->SetActive(false);
    game.Frame();
    renderer.Render();
    const int drawCallsNoMap = renderer.stats().drawCalls;
    if (const char* folder = std::getenv("CW_RENDER_BENCH_SHOTS")) {
      renderer.WriteScreenshot(std::string(folder) + "/story_stop.png", error);
    }
    std::printf("story_frame_cpu_ms %.3f ms\n", frames > 0 ? totalMs / frames : 0.0);
    std::printf("story_draw_calls %d count\n", drawCalls);
    std::printf("story_draw_calls_no_minimap %d count\n", drawCallsNoMap);
    std::printf("story_frame_cpu_with_driver_ms %.3f ms\n", frames > 0 ? withDriverMs / frames : 0.0);
    std::printf("story_game_frame_ms %.3f ms\n", frames > 0 ? gameMs / frames : 0.0);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(dataDir);
  Debug::SetStderrEnabled(true);
}

BENCHMARK(BM_StoryStopFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of the home menu, with and without its live-city backdrop; see the top.
struct MenuFrameTimes {
  double cpuMs = 0.0, withDriverMs = 0.0;
  int drawCalls = 0;
};

bool MeasureHomeMenu(bool backdrop, MenuFrameTimes& out, std::string& error) {
  std::unique_ptr<platform::Window> window = bench::OpenBenchWindow(error);
  if (!window) return false;
  const std::string dataDir = FreshDataDir(backdrop ? "menu" : "menu_bare");
  bool ok = false;
  {
    app::Options options;
    options.headless = true;
    options.scene = std::string(flow::kHomeScene);
    options.frameTime = kFrameTime;
    options.dataDir = dataDir;
    app::Game game(options);
    Application::SetHeadless(false);
    QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
    render::RenderSystem renderer;
    if (renderer.Initialize(&platform::Window::GetProcAddress, window->isES(), error)) {
      Screen::SetResolution(1280, 720);
      if (game.Start()) {
        if (!backdrop) {
          for (const char* name : {"City", "BackdropCoach", "Main Camera"}) {
            if (GameObject* object = GameObject::Find(name)) object->SetActive(false);
          }
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
          game.Frame();
          renderer.Render();
        }
        const render::GlApi noop = bench::NoopGlApi();
        double totalMs = 0.0, withDriverMs = 0.0;
        for (int i = 0; i < kTimedFrames; ++i) {
          game.Frame();
          totalMs += bench::TimedRender(renderer, noop, withDriverMs);
        }
        out.cpuMs = totalMs / kTimedFrames;
        out.withDriverMs = withDriverMs / kTimedFrames;
        out.drawCalls = renderer.stats().drawCalls;
        if (const char* folder = std::getenv("CW_RENDER_BENCH_SHOTS")) {
          renderer.WriteScreenshot(std::string(folder) + (backdrop ? "/menu.png" : "/menu_bare.png"), error);
        }
        ok = true;
      } else {
        error = "the home menu did not load";
      }
    }
  }
  std::filesystem::remove_all(dataDir);
  return ok;
}

void BM_MenuFrame(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  MenuFrameTimes with, without;
  std::string error;
  const bool ok = MeasureHomeMenu(true, with, error) && MeasureHomeMenu(false, without, error);
  Debug::SetStderrEnabled(true);
  if (!ok) {
    state.SkipWithError(error.c_str());
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) state.SetIterationTime(with.cpuMs / 1000.0);
  std::printf("menu_frame_ms %.3f ms\n", with.cpuMs);
  std::printf("menu_frame_no_backdrop_ms %.3f ms\n", without.cpuMs);
  std::printf("menu_frame_with_driver_ms %.3f ms\n", with.withDriverMs);
  std::printf("menu_frame_no_backdrop_with_driver_ms %.3f ms\n", without.withDriverMs);
  std::printf("menu_draw_calls %d count\n", with.drawCalls);
  std::fflush(stdout);
}

BENCHMARK(BM_MenuFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A made-up city of the size design.md asks for, to see the renderer at that scale while the
// story scene's own city is still being built: 20 x 20 blocks of four houses (one shared box
// mesh, six materials), a lamp post with a point light and a flare at every crossing, dust,
// two tail-light trails and a HUD, seen from behind a coach at street level. Drawn as placed
// and again after StaticBatchingUtility::Combine.
Mesh* UnitBox() {
  static Mesh mesh;
  if (!mesh.vertices.empty()) return &mesh;
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& face : faces) {
    const int first = mesh.vertexCount();
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& c : corners) {
      mesh.vertices.push_back((face[0] + face[1] * c[0] + face[2] * c[1]) * 0.5f);
      mesh.normals.push_back(face[0]);
      mesh.colors.push_back(Color::white);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.triangles.push_back(first + i);
  }
  mesh.RecalculateBounds();
  return &mesh;
}

GameObject* Box(Transform* parent, const Vector3& at, const Vector3& size, Material* material) {
  GameObject* object = GameObject::Create("Box", parent);
  object->transform()->SetPosition(at);
  object->transform()->SetLocalScale(size);
  object->AddComponent<MeshFilter>()->sharedMesh = UnitBox();
  object->AddComponent<MeshRenderer>()->sharedMaterial = material;
  return object;
}

void BM_SyntheticCityFrame(benchmark::State& state) {
  const bool batched = state.range(0) != 0;
  std::string error;
  std::unique_ptr<platform::Window> window = bench::OpenBenchWindow(error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    for (auto _ : state) {
    }
    return;
  }
  Debug::SetStderrEnabled(false);
  {
    Engine engine;
    render::RenderSystem renderer;
    if (!renderer.Initialize(&platform::Window::GetProcAddress, window->isES(), error)) {
      state.SkipWithError(("no renderer: " + error).c_str());
      for (auto _ : state) {
      }
      return;
    }
    Screen::SetResolution(window->drawableWidth(), window->drawableHeight());
    QualitySettings::SetQualityLevel(QualitySettings::kLevelCount - 1);
    RenderSettings::Reset();
    RenderSettings::current().fog = true;

    std::vector<std::unique_ptr<Material>> materials;
    const Color colours[] = {{0.8f, 0.75f, 0.7f}, {0.6f, 0.55f, 0.5f}, {0.7f, 0.4f, 0.3f},
                             {0.5f, 0.6f, 0.7f},  {0.9f, 0.9f, 0.85f}, {0.4f, 0.4f, 0.45f}};
    for (const Color& c : colours) materials.push_back(std::make_unique<Material>(c, "House"));
    Material road(Color(0.25f, 0.25f, 0.27f), "Road"), pole(Color(0.2f, 0.2f, 0.2f), "Pole");
    GameObject* city = GameObject::Create("City");
    constexpr int kBlocks = 20;
    constexpr float kBlock = 40.0f, kStreet = 12.0f;
    Box(city->transform(), Vector3(0, -0.5f, 0), Vector3(kBlocks * kBlock + 40, 1, kBlocks * kBlock + 40), &road);
    RandomGenerator random(7);
    for (int bx = 0; bx < kBlocks; ++bx) {
      for (int bz = 0; bz < kBlocks; ++bz) {
        const float x0 = (bx - kBlocks / 2) * kBlock, z0 = (bz - kBlocks / 2) * kBlock;
        for (int h = 0; h < 4; ++h) {
          const float hx = x0 + kStreet * 0.5f + (h % 2) * (kBlock - kStreet) * 0.5f + 7.0f;
          const float hz = z0 + kStreet * 0.5f + (h / 2) * (kBlock - kStreet) * 0.5f + 7.0f;
          const float height = 6.0f + random.Range(0.0f, 24.0f);
          Box(city->transform(), Vector3(hx, height * 0.5f, hz), Vector3(12, height, 12),
              materials[static_cast<size_t>(random.Range(0, 6))].get());
        }
        GameObject* lamp = Box(city->transform(), Vector3(x0 + 1, 3, z0 + 1), Vector3(0.2f, 6, 0.2f), &pole);
        GameObject* bulb = GameObject::Create("Bulb", lamp->transform());
        bulb->transform()->SetPosition(Vector3(x0 + 1, 6.2f, z0 + 1));
        auto* light = bulb->AddComponent<Light>();
        light->type = LightType::Point;
        light->range = 14.0f;
        bulb->AddComponent<LensFlare>()->size = 0.04f;
      }
    }
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
    auto* sunLight = sun->AddComponent<Light>();
    sunLight->type = LightType::Directional;
    sunLight->shadows = LightShadows::Soft;

    GameObject* cameraObject = GameObject::Create("Chase camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition(Vector3(-2, 3.5f, -60));
    cameraObject->transform()->LookAt(Vector3(-2, 1.5f, -45));
    cameraObject->AddComponent<Camera>()->farClipPlane = 600.0f;
    for (int i = 0; i < 4; ++i) {
      GameObject* dust = GameObject::Create("Dust");
      dust->transform()->SetPosition(Vector3(-4.0f + 2.5f * i, 0.3f, -48));
      dust->transform()->SetRotation(Quaternion::Euler(-80, 0, 0));
      auto* system = dust->AddComponent<ParticleSystem>();
      system->main.startLifetime = 3.0f;
      system->main.startSpeed = 1.0f;
      system->main.simulationSpace = ParticleSystemSimulationSpace::World;
      system->emission.rateOverTime = 100.0f;
      system->main.startColor = Color(0.75f, 0.7f, 0.62f, 0.18f);
      dust->AddComponent<ParticleSystemRenderer>();
    }
    TrailRenderer* trails[2];
    for (int i = 0; i < 2; ++i) {
      GameObject* tail = GameObject::Create("Tail light");
      trails[i] = tail->AddComponent<TrailRenderer>();
      trails[i]->widthMultiplier = 0.15f;
      trails[i]->startColor = Color(1, 0.1f, 0.1f, 1);
      trails[i]->endColor = Color(1, 0.1f, 0.1f, 0);
    }
    Canvas* hud = Canvas::Create("HUD");
    for (int i = 0; i < 8; ++i) {
      RectTransform* panel = RectTransform::Create("Panel", hud->rectTransform());
      panel->Set({0, 1}, {0, 1}, {0, 1}, {40.0f + 230.0f * i, -40}, {210, 90});
      panel->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
      RectTransform* label = RectTransform::Create("Label", panel);
      label->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      auto* text = label->gameObject()->AddComponent<Text>();
      text->text = i % 2 ? "124 km/h" : "GEAR 3";
      text->fontSize = 30 + 10 * (i % 3);
      text->fontStyle = i % 2 ? FontStyle::Bold : FontStyle::Normal;
    }
    if (batched) StaticBatchingUtility::Combine(city);

    double totalMs = 0.0, withDriverMs = 0.0;
    int frames = 0;
    const render::GlApi noop = bench::NoopGlApi();
    for (int i = 0; i < 60; ++i) {
      engine.Frame(kFrameTime);
      renderer.Render();
    }
    for (auto _ : state) {
      double iterationMs = 0.0;
      for (int i = 0; i < kTimedFrames; ++i) {
        const float t = static_cast<float>(frames) * kFrameTime;
        trails[0]->transform()->SetPosition(Vector3(-3.0f + std::sin(t), 0.8f, -44.0f + 3.0f * std::fmod(t, 4.0f)));
        trails[1]->transform()->SetPosition(Vector3(-1.0f + std::sin(t), 0.8f, -44.0f + 3.0f * std::fmod(t, 4.0f)));
        engine.Frame(kFrameTime);
        const double ms = bench::TimedRender(renderer, noop, withDriverMs);
        iterationMs += ms;
        totalMs += ms;
        ++frames;
      }
      state.SetIterationTime(iterationMs / kTimedFrames / 1000.0);
    }
    const render::RenderStats& stats = renderer.stats();
    const char* tag = batched ? "synthetic_city_batched" : "synthetic_city";
    // CW_RENDER_BENCH_SHOTS=folder keeps the last frame there, to look at.
    if (const char* folder = std::getenv("CW_RENDER_BENCH_SHOTS")) {
      renderer.WriteScreenshot(std::string(folder) + "/" + tag + ".png", error);
    }
    std::fprintf(stderr, "%s: %d mesh, %d shadow, %d sprite (%d particles), %d UI draws, %d culled\n", tag,
                 stats.meshDraws, stats.shadowDraws, stats.spriteDraws, stats.particles, stats.uiDraws, stats.culled);
    std::printf("%s_frame_cpu_ms %.3f ms\n", tag, frames > 0 ? totalMs / frames : 0.0);
    std::printf("%s_draw_calls %d count\n", tag, stats.drawCalls);
    std::printf("%s_frame_cpu_with_driver_ms %.3f ms\n", tag, frames > 0 ? withDriverMs / frames : 0.0);
    std::fflush(stdout);
  }
  Debug::SetStderrEnabled(true);
}

BENCHMARK(BM_SyntheticCityFrame)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cw
