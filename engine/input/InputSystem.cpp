#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputActions.h"

namespace cw {
namespace {

InputSystem* hookedSystem = nullptr;
Engine* hookedEngine = nullptr;

// Runs the process's input system at the start of the running engine's frames.
class InputFrameStart final : public EngineSubsystem {
 public:
  ~InputFrameStart() override {
    // The engine goes: the next one gets a hook of its own.
    if (hookedOwner == this) {
      hookedOwner = nullptr;
      hookedEngine = nullptr;
    }
  }
  void BeginFrame() override {
    if (hookedSystem) hookedSystem->Update();
  }
  static inline InputFrameStart* hookedOwner = nullptr;
};

}  // namespace

InputSystem& InputSystem::current() {
  static InputSystem system;
  hookedSystem = &system;
  if (Engine* engine = Engine::currentOrNull(); engine && engine != hookedEngine) {
    InputFrameStart::hookedOwner = &engine->GetOrAddSubsystem<InputFrameStart>();
    hookedEngine = engine;
  }
  return system;
}

InputSystem::InputSystem() {
  pending_.reserve(256);
  applying_.reserve(256);
  keyboard_ = &Add<Keyboard>();
  mouse_ = &Add<Mouse>();
}

InputSystem::~InputSystem() {
  // Maps that outlive the system (the process's own, at exit) just let go of it.
  for (InputActionMap* map : maps_) map->SystemGone();
}

template <class T, class... Args>
T& InputSystem::Add(Args&&... args) {
  auto device = std::make_unique<T>(*this, std::forward<Args>(args)...);
  T& ref = *device;
  ref.deviceId_ = nextDeviceId_++;
  deviceList_.push_back(device.get());
  owned_.push_back(std::move(device));
  ++deviceVersion_;
  return ref;
}

Gamepad& InputSystem::AddGamepad(std::string name) { return Add<Gamepad>(std::move(name)); }
Joystick& InputSystem::AddJoystick(std::string name) { return Add<Joystick>(std::move(name)); }
Wheel& InputSystem::AddWheel(std::string name) { return Add<Wheel>(std::move(name)); }
TrackedController& InputSystem::AddTrackedController(bool rightHand) {
  return Add<TrackedController>(rightHand ? "Right Touch Controller" : "Left Touch Controller", rightHand);
}
Accelerometer& InputSystem::AddAccelerometer() { return Add<Accelerometer>(); }

void InputSystem::RemoveDevice(InputDevice* device) {
  if (!device || device == keyboard_ || device == mouse_) return;
  std::erase_if(pending_, [device](const Pending& report) { return report.control->device == device; });
  std::erase(deviceList_, device);
  ++deviceVersion_;
  // The maps let go of the device's controls before it goes.
  ResolveMaps();
  resolvedVersion_ = 0;  // the next update looks again and lets go of what it drove
  std::erase_if(owned_, [device](const std::unique_ptr<InputDevice>& owned) { return owned.get() == device; });
}

Gamepad* InputSystem::gamepad() const {
  for (InputDevice* device : deviceList_) {
    if (auto* pad = dynamic_cast<Gamepad*>(device)) return pad;
  }
  return nullptr;
}

Accelerometer* InputSystem::accelerometer() const {
  for (InputDevice* device : deviceList_) {
    if (auto* sensor = dynamic_cast<Accelerometer*>(device)) return sensor;
  }
  return nullptr;
}

Accelerometer& InputSystem::VirtualAccelerometer() {
  if (Accelerometer* sensor = accelerometer()) return *sensor;
  return Add<Accelerometer>("Virtual Accelerometer");
}

void InputSystem::ResetDevices() {
  pending_.clear();
  keyboard_->ReleaseAll();
  for (InputDevice* device : deviceList_) {
    for (InputControl& control : device->controls_) {
      if (control.part == InputControlPart::None && control.value_ != Vector2::zero) {
        Report(control, Vector2::zero, ReportKind::Set);
      }
    }
  }
  Update();
}

void InputSystem::Report(InputControl& control, const Vector2& value, ReportKind kind) {
  pending_.push_back({&control, value, kind});
}

void InputSystem::Apply(const Pending& report) {
  InputControl& control = *report.control;
  const bool wasPressed = control.isPressed();
  Vector2& value = control.value_;
  switch (report.kind) {
    case ReportKind::Set: value = report.value; break;
    case ReportKind::Add: value += report.value; break;
    case ReportKind::SetX: value.x = report.value.x; break;
    case ReportKind::SetY: value.y = report.value.x; break;
  }
  if (!wasPressed && control.isPressed()) ++control.pressesThisFrame_;
}

void InputSystem::Update() {
  if (updating_) return;  // a listener that runs the frame again waits for the next one
  updating_ = true;
  if (resolvedVersion_ != deviceVersion_) {
    ResolveMaps();
    EvaluateMaps();
  }
  // Last frame's pointer motion, scroll and presses are over.
  bool reset = false;
  for (InputDevice* device : deviceList_) {
    for (InputControl& control : device->controls_) {
      control.pressesThisFrame_ = 0;
      if (control.accumulates && control.value_ != Vector2::zero) {
        control.value_ = Vector2::zero;
        reset = true;
      }
    }
  }
  if (reset) EvaluateMaps();
  // Reports made by listeners during this update wait for the next frame.
  applying_.swap(pending_);
  for (size_t i = 0; i < applying_.size(); ++i) {
    Apply(applying_[i]);
    // Motion of one control in a row adds up before the actions look at it.
    const bool more = i + 1 < applying_.size() && applying_[i + 1].control == applying_[i].control &&
                      applying_[i].kind == ReportKind::Add && applying_[i + 1].kind == ReportKind::Add;
    if (!more) EvaluateMaps();
  }
  applying_.clear();
  updating_ = false;
}

void InputSystem::ResolveMaps() {
  resolvedVersion_ = deviceVersion_;
  for (InputActionMap* map : maps_) map->ResolveBindings();
}

void InputSystem::EvaluateMaps() {
  // A listener may enable or disable maps; those changes count from the next report on.
  for (size_t i = 0; i < maps_.size(); ++i) maps_[i]->Evaluate();
}

void InputSystem::EnableMap(InputActionMap* map) {
  if (std::find(maps_.begin(), maps_.end(), map) == maps_.end()) maps_.push_back(map);
}

void InputSystem::DisableMap(InputActionMap* map) { std::erase(maps_, map); }

}  // namespace cw
