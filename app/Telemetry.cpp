/*
 * Samples the player vehicle after each physics step into a CSV stream with its own large buffer.
 * Open must come first, since FixedStep and Flush return at once without a file. FixedStep keeps a
 * cached vehicle and looks for another when that one is gone, disabled or replaced, while EndFrame
 * pushes buffered rows out. The first error is kept as text in failure_, and from then on no more
 * rows are written.
 */
#include "app/Telemetry.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw::app {
namespace {

constexpr size_t kBufferBytes = 1 << 20;
// While no vehicle is found, look again once a second of 50 Hz steps, not every step.
constexpr int kSearchInterval = 50;

// Maps an angle of 0 to 360 onto -180 to 180, so 350 becomes -10 while 180 itself stays, and a
// small tilt does not jump by a full turn.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

DVS_CarControllerV4* FindPlayerVehicle() {
  // The manager's choice is returned even when it is disabled, so callers that need a running
  // vehicle check that themselves.
  if (DVS_SceneManager* manager = DVS_SceneManager::Existing()) {
    if (DVS_CarControllerV4* active = manager->activePlayerVehicle.get()) return active;
  }
  DVS_CarControllerV4* found = nullptr;
  for (DVS_CarControllerV4* vehicle : FindObjectsOfType<DVS_CarControllerV4>()) {
    if (vehicle->isActiveAndEnabled() && !vehicle->externalController) {
      found = vehicle;
      break;
    }
  }
  return found;
}

TelemetryWriter::TelemetryWriter() = default;

TelemetryWriter::~TelemetryWriter() {
  // The destructor body runs before the members are destroyed, so buffer_ still exists when fclose
  // writes out what it holds.
  if (file_) std::fclose(file_);
}

bool TelemetryWriter::Open(const std::string& path, std::string& error) {
  path_ = path;
  // Close-on-exec: a program the game starts (the address opener) does not hold the file.
  file_ = std::fopen(path.c_str(), "we");
  if (!file_) {
    Fail(errno);
    error = failure_;
    return false;
  }
  buffer_ = std::make_unique<char[]>(kBufferBytes);
  // setvbuf has to come before the first output on the stream, and the buffer must outlive the
  // stream.
  std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);
  // The header goes through at once, so a file that takes no writes (a full disk) stops the
  // run before it starts.
  if (std::fprintf(file_, "%.*s\n", static_cast<int>(kTelemetryHeader.size()), kTelemetryHeader.data()) < 0 ||
      std::fflush(file_) != 0) {
    Fail(errno);
    error = failure_;
    return false;
  }
  return true;
}

void TelemetryWriter::Fail(int cause) {
  // Later errors are often consequences of the first, so only the first cause is kept.
  if (failed()) return;
  failure_ = Str("cannot write the telemetry file ", path_, ": ", std::strerror(cause));
}

void TelemetryWriter::FixedStep() {
  if (!file_ || failed()) return;
  DVS_CarControllerV4* vehicle = vehicle_.get();
  const DVS_SceneManager* manager = DVS_SceneManager::Existing();
  const bool managerChanged = manager && manager->activePlayerVehicle && manager->activePlayerVehicle.get() != vehicle;
  if (!vehicle || managerChanged || !vehicle->isActiveAndEnabled()) {
    // The countdown starts at 0, so the first step searches at once; after a miss it is 50, and
    // the next 50 steps skip the search. A new active vehicle in the manager bypasses the wait.
    if (managerChanged || searchCountdown_-- <= 0) {
      searchCountdown_ = kSearchInterval;
      vehicle = FindPlayerVehicle();
      vehicle_ = vehicle;
    } else {
      vehicle = nullptr;
    }
  }
  if (!vehicle || !vehicle->isActiveAndEnabled()) return;

  Rigidbody* body = vehicle->Rigidbody();
  const Vector3 position = body ? body->position() : vehicle->transform()->position();
  const Quaternion rotation = body ? body->rotation() : vehicle->transform()->rotation();
  const Vector3 velocity = body ? body->velocity() : Vector3::zero;
  const Vector3 euler = rotation.eulerAngles();
  // Speed along the vehicle's nose, negative when it rolls backwards, unlike the magnitude in the
  // speed column, which is also scaled by 3.6 (10 becomes 36).
  const float forward = Vector3::Dot(velocity, rotation * Vector3::forward);

  // A write that fills the buffer passes it on to the file, and may fail there.
  const bool written =
      std::fprintf(file_, "%.3f,%.4f,%.4f,%.4f,%.3f,%.3f,%.3f,%.3f,%.4f", Time::time(), position.x, position.y,
                   position.z, euler.y, Signed(euler.x), Signed(euler.z), velocity.magnitude() * 3.6f, forward) >= 0 &&
      std::fprintf(file_, ",%.4f,%d,%d,%.4f,%.4f,%.4f,%.4f,%.4f,%d,%d,%d,%d,%.4f", vehicle->engineRPM,
                   vehicle->currentGear, vehicle->direction, vehicle->throttleInput, vehicle->brakeInput,
                   vehicle->steerInput, vehicle->handbrakeInput, vehicle->clutchInput, vehicle->isGrounded ? 1 : 0,
                   vehicle->ABSAct ? 1 : 0, vehicle->TCSAct ? 1 : 0, vehicle->ESPAct ? 1 : 0,
                   vehicle->fuelTank) >= 0 &&
      std::fputc('\n', file_) != EOF;
  if (!written) {
    Fail(errno);
    return;
  }
  ++rows_;
}

void TelemetryWriter::EndFrame() {
  // Without new rows there is nothing to push out, so the clock is only compared when rows_ has
  // moved on.
  if (rows_ != flushedRows_ && Time::unscaledTime() - lastFlushTime_ >= 1.0f) Flush();
}

void TelemetryWriter::Flush() {
  if (!file_ || failed()) return;
  if (std::fflush(file_) != 0) Fail(errno);
  flushedRows_ = rows_;
  lastFlushTime_ = Time::unscaledTime();
}

bool TelemetryWriter::Close() {
  if (!file_) return !failed();
  Flush();
  // fclose can still report a write error, so its result counts towards the return value too.
  const bool closed = std::fclose(file_) == 0;
  if (!closed) Fail(errno);
  file_ = nullptr;
  return !failed();
}

}  // namespace cw::app
