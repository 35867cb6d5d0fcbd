#pragma once
// The running game: the engine, the progress store, the scene catalogue and the log files,
// set up from the command line. Both the window-less loop and the automation scripts drive
// it one frame at a time.

#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace cw::app {

class TelemetryWriter;
}  // namespace cw::app
namespace cw::platform {
class Window;
}
namespace cw::render {
class RenderSystem;
}
namespace cw::app {

// Writes every log line to a file in the data folder. The previous run's log is kept: an
// existing file at `path` is first moved to `path.1` (replacing the one before it).
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  void Write(LogType type, std::string_view message) override;

 private:
  std::FILE* file_ = nullptr;
};

class Game {
 public:
  explicit Game(Options options);
  ~Game();

  // Runs until the game quits or the script ends; returns the process exit code.
  int Run();

  // Loads the first scene (once); false when the scene is unknown.
  bool Start();
  bool started() const { return started_; }
  // One frame: of the fixed frame time, or of the real time since the last frame.
  void Frame();
  float frameTime() const { return options_.frameTime; }
  // Why the run has to stop early (a telemetry file that takes no more writes); empty while
  // it goes on. Frames are not run once it is set, and the run exits with code 2.
  const std::string& stopReason() const { return stopReason_; }
  bool stopping() const { return !stopReason_.empty(); }

  Engine& engine() { return *engine_; }
  const MemoryLogSink& log() const { return memoryLog_; }
  const Options& options() const { return options_; }
  // The renderer, when a window (or an offscreen surface) and its GL context are open.
  render::RenderSystem* renderer() { return renderer_.get(); }
  // Opens the window and the renderer unless headless; without a display, offscreen. Run
  // does it first; a caller that drives the frames itself opens it before Start.
  void OpenDisplay();

 private:
  int RunLoop();
  void CloseDisplay();
  // Writes --screenshot's file from the last frame; false when that fails.
  bool WriteFinalScreenshot();
  // Takes the telemetry writer out of the engine and closes its file; stops the run when a
  // write failed.
  void CloseTelemetry();
  void Stop(std::string reason);

  Options options_;
  MemoryLogSink memoryLog_;
  std::unique_ptr<FileLogSink> fileLog_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<TelemetryWriter> telemetry_;  // with --telemetry
  std::string stopReason_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<render::RenderSystem> renderer_;
  bool started_ = false;
  double lastFrameSeconds_ = 0.0;
};

}  // namespace cw::app
