#pragma once
// `--telemetry FILE`: one CSV row of the active player vehicle's state after every physics
// step, in the columns below. Written through a large buffer, flushed every second of frame
// time and when the run ends, so a run that dies still leaves its rows up to the last second.
// A write that fails (a full disk) stops the writer; the game then stops the run.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace cw {
class DVS_CarControllerV4;
}

namespace cw::app {

inline constexpr std::string_view kTelemetryHeader =
    "t,x,y,z,yaw,pitch,roll,speed,forward,rpm,gear,direction,throttle,brake,steer,handbrake,clutch,grounded,abs,tcs,"
    "esp,fuel";

// The vehicle the player drives: the scene manager's active player vehicle, else the first
// enabled vehicle that no other component drives. Null when there is none.
DVS_CarControllerV4* FindPlayerVehicle();

class TelemetryWriter final : public EngineSubsystem {
 public:
  TelemetryWriter();
  ~TelemetryWriter() override;
  TelemetryWriter(const TelemetryWriter&) = delete;
  TelemetryWriter& operator=(const TelemetryWriter&) = delete;

  // Creates (or empties) the file and writes the header through to it; false with the reason
  // in `error` when the file cannot be opened or written.
  bool Open(const std::string& path, std::string& error);
  // After the physics step (the writer is added after the physics world): one row.
  void FixedStep() override;
  // Flushes once a second of unscaled frame time (also while the game is frozen).
  void EndFrame() override;
  void Flush();
  // Flushes and closes the file; false when that (or an earlier write) failed.
  bool Close();
  long rowsWritten() const { return rows_; }
  // Set by the first write that failed: the file and the cause. Nothing is written after it.
  const std::string& failure() const { return failure_; }
  bool failed() const { return !failure_.empty(); }

 private:
  // Records the first failure, with errno's cause.
  void Fail(int cause);

  std::string path_;
  std::string failure_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  Ptr<DVS_CarControllerV4> vehicle_;
  long rows_ = 0;
  long flushedRows_ = 0;
  float lastFlushTime_ = 0.0f;  // unscaled seconds
  int searchCountdown_ = 0;
};

}  // namespace cw::app
