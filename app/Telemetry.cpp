#include "app/Telemetry.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Fields.h"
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

// The controller's fields in column order after `forward`; found by their listed names once
// per vehicle, so the writer reads them without a search (a field the controller does not
// list leaves its cell empty).
constexpr std::array<std::string_view, 13> kColumns = {"engineRPM",    "currentGear", "direction",     "throttleInput",
                                                       "brakeInput",   "steerInput",  "handbrakeInput", "clutchInput",
                                                       "isGrounded",   "ABSAct",      "TCSAct",        "ESPAct",
                                                       "fuelTank"};

float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

struct TelemetryWriter::Bindings {
  struct Slot {
    enum class Kind { None, Float, Int, Bool } kind = Kind::None;
    void* address = nullptr;
  };
  std::array<Slot, kColumns.size()> slots;
};

namespace {

class BindingVisitor final : public FieldVisitor {
 public:
  explicit BindingVisitor(TelemetryWriter::Bindings* out) : out_(out) {}
  void Visit(std::string_view name, float& value) override { Take(name, &value, Kind::Float); }
  void Visit(std::string_view name, int& value) override { Take(name, &value, Kind::Int); }
  void Visit(std::string_view name, bool& value) override { Take(name, &value, Kind::Bool); }

 private:
  using Kind = TelemetryWriter::Bindings::Slot::Kind;
  void Take(std::string_view name, void* address, Kind kind);
  TelemetryWriter::Bindings* out_;
};

}  // namespace

void BindingVisitor::Take(std::string_view name, void* address, Kind kind) {
  for (size_t i = 0; i < kColumns.size(); ++i) {
    if (kColumns[i] == name) out_->slots[i] = {kind, address};
  }
}

DVS_CarControllerV4* FindPlayerVehicle() {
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
  if (file_) std::fclose(file_);
}

bool TelemetryWriter::Open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = Str("cannot write the telemetry file ", path, ": ", std::strerror(errno));
    return false;
  }
  buffer_ = std::make_unique<char[]>(kBufferBytes);
  std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);
  std::fprintf(file_, "%.*s\n", static_cast<int>(kTelemetryHeader.size()), kTelemetryHeader.data());
  return true;
}

void TelemetryWriter::Bind(DVS_CarControllerV4* vehicle) {
  vehicle_ = vehicle;
  bound_ = std::make_unique<Bindings>();
  if (!vehicle) return;
  BindingVisitor visitor(bound_.get());
  vehicle->VisitFields(visitor);
}

void TelemetryWriter::FixedStep() {
  if (!file_) return;
  DVS_CarControllerV4* vehicle = vehicle_.get();
  const DVS_SceneManager* manager = DVS_SceneManager::Existing();
  const bool managerChanged = manager && manager->activePlayerVehicle && manager->activePlayerVehicle.get() != vehicle;
  if (!vehicle || managerChanged || !vehicle->isActiveAndEnabled()) {
    if (managerChanged || searchCountdown_-- <= 0) {
      searchCountdown_ = kSearchInterval;
      vehicle = FindPlayerVehicle();
      if (vehicle != vehicle_.get() || !bound_) Bind(vehicle);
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
  const float forward = Vector3::Dot(velocity, rotation * Vector3::forward);

  std::fprintf(file_, "%.3f,%.4f,%.4f,%.4f,%.3f,%.3f,%.3f,%.3f,%.4f", Time::time(), position.x, position.y,
               position.z, euler.y, Signed(euler.x), Signed(euler.z), velocity.magnitude() * 3.6f, forward);
  for (const Bindings::Slot& slot : bound_->slots) {
    switch (slot.kind) {
      case Bindings::Slot::Kind::Float: std::fprintf(file_, ",%.4f", *static_cast<const float*>(slot.address)); break;
      case Bindings::Slot::Kind::Int: std::fprintf(file_, ",%d", *static_cast<const int*>(slot.address)); break;
      case Bindings::Slot::Kind::Bool: std::fprintf(file_, ",%d", *static_cast<const bool*>(slot.address) ? 1 : 0); break;
      case Bindings::Slot::Kind::None: std::fputc(',', file_); break;
    }
  }
  std::fputc('\n', file_);
  ++rows_;
}

void TelemetryWriter::Flush() {
  if (file_) std::fflush(file_);
}

}  // namespace cw::app
