#include "app/Game.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/ScriptRunner.h"
#include "app/WindowPointers.h"
#include "app/Telemetry.h"
#include "content/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/StringUtil.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdScreen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/flow/SceneFlow.h"

namespace cw::app {
namespace {

volatile std::sig_atomic_t interrupted = 0;
void OnSignal(int) { interrupted = 1; }

double NowSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

constexpr int kDefaultFrameRate = 60;
constexpr const char* kLogFileName = "cobbleway.log";

}  // namespace

FileLogSink::FileLogSink(const std::string& path) {
  std::error_code ignored;  // no earlier log to keep
  std::filesystem::rename(path, path + ".1", ignored);
  file_ = std::fopen(path.c_str(), "we");  // close-on-exec: programs the game starts do not hold it
}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogType type, std::string_view message) {
  if (!file_) return;
  const char* level = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
  std::fprintf(file_, "%s%.*s\n", level, static_cast<int>(message.size()), message.data());
  std::fflush(file_);
}

Game::Game(Options options) : options_(std::move(options)) {
  Debug::AddSink(&memoryLog_);
  const std::string dataDir = options_.dataDir.empty() ? KeyValueStore::DefaultDataDirectory() : options_.dataDir;
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  fileLog_ = std::make_unique<FileLogSink>(dataDir + "/" + kLogFileName);
  Debug::AddSink(fileLog_.get());

  Application::SetHeadless(options_.headless);
  Application::SetDataPath(dataDir);
  store_ = std::make_unique<KeyValueStore>(dataDir + "/" + KeyValueStore::kFileName);
  PlayerPrefs::Use(store_.get());
  content::RegisterGameScenes();
  engine_ = std::make_unique<Engine>();
  // Sound through the device unless headless; without a device the game runs silent.
  if (!options_.headless) engine_->GetOrAddSubsystem<AudioSystem>().SetBackend(CreateOpenALBackend());
  if (!options_.telemetry.empty()) {
    // Added after the physics world, so each row shows the state the step has just made.
    PhysicsWorld::Get();
    telemetry_ = std::make_unique<TelemetryWriter>();
    std::string error;
    if (telemetry_->Open(options_.telemetry, error)) {
      engine_->AddSubsystem(telemetry_.get());
    } else {
      telemetry_.reset();
      Stop(error);
    }
  }
  // A full-screen ad or the consent form takes every tap while it is up, as on the phone,
  // but for the taps on its own buttons.
  EventSystem::current().SetScreenCover({[] { return AdNetwork::current().screenCovered(); },
                                         "a full-screen ad or the consent form", [] { return AdScreen::root(); }});
}

Game::~Game() {
  CloseDisplay();
  CloseTelemetry();
  engine_.reset();
  telemetry_.reset();
  PlayerPrefs::Use(nullptr);
  store_.reset();
  Debug::RemoveSink(fileLog_.get());
  Debug::RemoveSink(&memoryLog_);
}

bool Game::Start() {
  if (started_) return true;
  started_ = true;
  lastFrameSeconds_ = NowSeconds();
  // The ad network's own screen, above every scene's canvases.
  AdScreen::Create();
  if (options_.scene.empty()) return engine_->LoadSceneNow(0);
  return engine_->LoadSceneNow(options_.scene);
}

void Game::Stop(std::string reason) {
  if (stopping()) return;
  stopReason_ = std::move(reason);
  Debug::LogError(stopReason_);
}

void Game::CloseTelemetry() {
  if (!telemetry_) return;
  engine_->RemoveSubsystem(telemetry_.get());
  if (!telemetry_->Close()) Stop(telemetry_->failure());
  telemetry_.reset();
}

void Game::Frame() {
  if (stopping()) return;
  if (window_) {
    window_->PollEvents();
    if (window_->closeRequested()) Application::Quit();
    const int width = window_->drawableWidth(), height = window_->drawableHeight();
    if (width > 0 && height > 0 && (width != Screen::width() || height != Screen::height())) {
      Screen::SetResolution(width, height);
    }
  }
  float delta = options_.frameTime;
  if (delta <= 0.0f) {
    const double now = NowSeconds();
    delta = static_cast<float>(now - lastFrameSeconds_);
    lastFrameSeconds_ = now;
  }
  // The engine runs the fixed steps the time calls for; bodies show poses interpolated
  // between the last two steps, so the picture moves smoothly at any frame rate.
  engine_->Frame(delta);
  if (window_) {
    renderer_->Present(window_->drawableWidth(), window_->drawableHeight());
    window_->SwapBuffers();
  }
  if (telemetry_ && telemetry_->failed()) Stop(telemetry_->failure());
}

void Game::OpenDisplay() {
  if (options_.headless || window_) return;
  if (platform::Window::NoDisplay()) {
    Debug::Log("No display (DISPLAY and WAYLAND_DISPLAY are unset): the game runs offscreen.");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  platform::WindowSettings settings;
  // Scripts run frames as fast as they can; a player's window waits for the screen.
  settings.vsync = options_.script.empty();
  std::string error;
  window_ = platform::Window::Open(settings, error);
  if (!window_) {
    Debug::LogWarning(Str("No window: ", error, ". The game runs without drawing."));
    return;
  }
  renderer_ = std::make_unique<render::RenderSystem>();
  if (!renderer_->Initialize(&platform::Window::GetProcAddress, window_->isES(), error)) {
    Debug::LogWarning(Str("No renderer: ", error, ". The game runs without drawing."));
    renderer_.reset();
    window_.reset();
    return;
  }
  Screen::SetResolution(window_->drawableWidth(), window_->drawableHeight());
  engine_->AddSubsystem(renderer_.get());
  // The window's keys, pads, mouse and fingers reach the input devices; the mouse and the
  // fingers also reach the UI as its pointers, numbered as the touch list has them.
  window_->AddEventHook([](const SDL_Event& event) {
    ForwardPointer(InputSystem::current().HandleSdlEvent(event), EventSystem::current());
  });
  Debug::Log(Str("Window ", Screen::width(), " x ", Screen::height(), " (", window_->videoDriver(), "), ",
                 window_->glDescription()));
}

void Game::CloseDisplay() {
  if (renderer_) {
    engine_->RemoveSubsystem(renderer_.get());
    renderer_.reset();
  }
  window_.reset();
}

bool Game::WriteFinalScreenshot() {
  if (options_.screenshot.empty()) return true;
  if (!renderer_) {
    Debug::LogError(Str("--screenshot ", options_.screenshot, " was not written: no GL context (",
                        options_.headless ? "a headless run draws nothing" : "no window could be opened", ")"));
    return false;
  }
  std::string error;
  if (!renderer_->WriteScreenshot(options_.screenshot, error)) {
    Debug::LogError(Str("--screenshot ", options_.screenshot, " was not written: ", error));
    return false;
  }
  return true;
}

int Game::Run() {
  if (stopping()) return 2;
  OpenDisplay();
  int code = 0;
  if (!options_.script.empty()) {
    ScriptRunner runner(*this);
    code = runner.Run(options_.script);
  } else {
    code = RunLoop();
  }
  if (!WriteFinalScreenshot() && code == 0) code = 1;
  CloseTelemetry();  // the last rows may not fit on the disk either
  return stopping() ? 2 : code;
}

int Game::RunLoop() {
  if (!Start()) return 2;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (!options_.headless && !window_) Debug::Log("No window: the game runs without one. Press Ctrl+C to quit.");
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  while (!Application::quitRequested() && !interrupted && !stopping()) {
    Frame();
    const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kDefaultFrameRate;
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    if (next < Clock::now()) next = Clock::now();
    std::this_thread::sleep_until(next);
  }
  return 0;
}

}  // namespace cw::app
