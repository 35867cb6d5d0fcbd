#pragma once
// The input system: the devices of the process and the action maps that read them.
//
// Devices report changes (a key, a button, an axis, pointer motion) into one queue. At the
// start of each frame the system applies the queue in order, and after each change it
// updates every enabled action, so a press and a release within one frame still give their
// performed and canceled notifications, in order, before any component's Update. Pointer
// delta and scroll sum the frame's reports and read zero again from the next frame on.
//
// The platform layer hands SDL's events to HandleSdlEvent; tests and automation scripts use
// the device calls directly (keyboard().SetKey("w", true), AddGamepad(), ...).
//
// One system serves the whole process, like the devices it stands for: `current()` hooks it
// into the running engine's frame start (made on first use).

#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputDevice.h"
#include "engine/input/PointerIds.h"

union SDL_Event;

namespace cw {

class InputActionMap;

class InputSystem {
 public:
  InputSystem();
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The process's input system, hooked into the running engine's frame start.
  static InputSystem& current();

  // ---- devices ----
  Keyboard& keyboard() { return *keyboard_; }
  Mouse& mouse() { return *mouse_; }
  // Connected devices, in the order they came.
  const std::vector<InputDevice*>& devices() const { return deviceList_; }
  Gamepad& AddGamepad(std::string name = "Gamepad");
  Joystick& AddJoystick(std::string name = "Joystick");
  Wheel& AddWheel(std::string name = "G920 Driving Force Racing Wheel");
  TrackedController& AddTrackedController(bool rightHand);
  Accelerometer& AddAccelerometer();
  // Disconnects a device (its controls stop driving actions at the next frame's start).
  void RemoveDevice(InputDevice* device);
  // The first gamepad, the accelerometer: null when none is connected (a desktop has no
  // accelerometer).
  Gamepad* gamepad() const;
  Accelerometer* accelerometer() const;
  // The accelerometer to tilt: the device's own where it has one, otherwise a virtual one,
  // connected on first use and kept, which only the automation scripts (`tilt`) move.
  Accelerometer& VirtualAccelerometer();
  // Every button up, every axis at rest, nothing waiting; extra devices stay connected.
  void ResetDevices();
  // Bumped whenever a device comes or goes; bindings resolve again when it changes.
  unsigned deviceVersion() const { return deviceVersion_; }

  // ---- the frame ----
  // Applies the reports since the last call and updates the enabled actions.
  void Update();

  // ---- the platform ----
  // One SDL event: keys, mouse, touch, controllers, joysticks, sensors. The first call
  // starts SDL's controller and sensor layers, which then report the connected devices.
  // Returns the event as the UI's pointer (the left mouse button and its motion, or a
  // finger), under the id the touch list has for it; PointerAction::None for other events.
  PointerReport HandleSdlEvent(const SDL_Event& event);
  // Mouse presses also act as a finger on the screen (for the on-screen controls on a
  // desktop), with the mouse's pointer id.
  bool mouseActsAsTouch = true;

  // ---- used by devices and action maps ----
  enum class ReportKind { Set, Add, SetX, SetY };
  void Report(InputControl& control, const Vector2& value, ReportKind kind);
  void EnableMap(InputActionMap* map);
  void DisableMap(InputActionMap* map);

 private:
  struct Pending {
    InputControl* control;
    Vector2 value;
    ReportKind kind;
  };
  template <class T, class... Args>
  T& Add(Args&&... args);
  void ResolveMaps();
  void EvaluateMaps();
  void Apply(const Pending& report);

  std::vector<std::unique_ptr<InputDevice>> owned_;
  std::vector<InputDevice*> deviceList_;
  Keyboard* keyboard_ = nullptr;
  Mouse* mouse_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<Pending> applying_;
  std::vector<InputActionMap*> maps_;
  unsigned deviceVersion_ = 1;
  unsigned resolvedVersion_ = 0;
  int nextDeviceId_ = 1;
  bool updating_ = false;

  // SDL's devices by instance id; fingers get their pointer ids here.
  struct SdlDevice {
    long long instanceId;
    InputDevice* device;
    void* handle;
    bool controller;
  };
  std::vector<SdlDevice> sdlDevices_;
  PointerIds fingerIds_;
  bool sdlStarted_ = false;
  void* sdlSensor_ = nullptr;
  friend struct InputSdl;
};

}  // namespace cw
