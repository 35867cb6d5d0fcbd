#pragma once
// Input devices and their controls: keyboard, mouse, gamepads, joysticks and wheels, tracked
// hand controllers and the accelerometer. A control is a named value on a device ("w",
// "leftStick", "leftStick/left"); the action system finds controls by path and reads them.
//
// Devices do not change their own values: every change goes through the input system's queue
// and shows at the next frame's start, in the order it was reported (see InputSystem).

#include <array>
#include <bitset>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace cw {

class InputSystem;

enum class InputControlKind { Button, Axis, Vector2 };

// How a control derives its value from others: the parts of a stick or a d-pad, and the
// "either of two keys" of shift, ctrl and alt.
enum class InputControlPart { None, X, Y, Up, Down, Left, Right, Either };

class InputControl {
 public:
  std::string name;  // path within the device: "w", "leftStick", "leftStick/left"
  InputControlKind kind = InputControlKind::Button;
  InputControlPart part = InputControlPart::None;
  const InputControl* source = nullptr;   // what a part is read from
  const InputControl* source2 = nullptr;  // the second key of an Either
  // Per-frame values (pointer delta, scroll) sum this frame's reports and go back to zero
  // at the start of the next frame.
  bool accumulates = false;
  class InputDevice* device = nullptr;

  // The value now: a button or axis in x, a vector in x and y.
  Vector2 Read() const;
  float ReadFloat() const { return Read().x; }
  // How far the control is driven: the length of a vector, the size of an axis.
  float Magnitude() const;
  bool isPressed() const { return Magnitude() >= 0.5f; }
  // Went down during this frame's reports, even when it came up again within them (a key
  // tapped quicker than a frame).
  bool wasPressedThisFrame() const { return pressesThisFrame_ > 0; }

 private:
  friend class InputSystem;
  Vector2 value_;
  int pressesThisFrame_ = 0;
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  const std::string& displayName() const { return displayName_; }
  int deviceId() const { return deviceId_; }
  // The layouts a binding path may name it by, most specific first: a wheel is also a
  // joystick.
  const std::vector<std::string>& layouts() const { return layouts_; }
  bool MatchesLayout(std::string_view layout) const;
  // Tags such as "LeftHand" and "RightHand" that a path picks with {LeftHand}.
  const std::vector<std::string>& usages() const { return usages_; }
  bool HasUsage(std::string_view usage) const;

  InputControl* FindControl(std::string_view path);
  const InputControl* FindControl(std::string_view path) const;
  const std::deque<InputControl>& controls() const { return controls_; }

  // Reports a change of a control by name; false when the device has no such control.
  bool Report(std::string_view control, float value);
  bool Report(std::string_view control, const Vector2& value);

 protected:
  InputDevice(InputSystem& system, std::string displayName, std::vector<std::string> layouts);
  InputControl& AddControl(std::string name, InputControlKind kind);
  // A vector control with its x, y, up, down, left and right parts.
  InputControl& AddVector(std::string name, bool accumulates = false);
  // A button that sets one direction of a vector (a d-pad or hat direction).
  void ReportDirection(InputControl& vector, InputControlPart direction, bool down);

  InputSystem& system_;
  std::vector<std::string> usages_;

 private:
  friend class InputSystem;
  std::string displayName_;
  std::vector<std::string> layouts_;
  std::deque<InputControl> controls_;  // a deque keeps the controls where they are
  int deviceId_ = 0;
};

// The keyboard, by the input system's key names: "a".."z", "digit0".."digit9", "space",
// "enter", "upArrow", "leftShift", "f1", "numpad0" and the others of kKeyNames; "shift",
// "ctrl" and "alt" are either key of the pair.
class Keyboard final : public InputDevice {
 public:
  explicit Keyboard(InputSystem& system);
  static const std::vector<std::string_view>& keyNames();
  static bool IsKeyName(std::string_view name);

  // Press or release a key by name (for "shift", "ctrl" and "alt", the left one); false for
  // a name that is no key.
  bool SetKey(std::string_view name, bool down);
  // Whether the key is down by what has been reported so far, before the next frame shows it.
  bool IsKeyReportedDown(std::string_view name) const;
  // Releases every key.
  void ReleaseAll();

 private:
  static int IndexOf(std::string_view name);
  std::vector<InputControl*> keys_;  // in the order of keyNames()
  std::vector<bool> reported_;
};

// The mouse: "position", "delta" and "scroll" (vectors; one wheel notch scrolls 120),
// "leftButton", "rightButton", "middleButton". Screen pixels from the bottom left.
class Mouse final : public InputDevice {
 public:
  explicit Mouse(InputSystem& system);
  static constexpr float kScrollPerNotch = 120.0f;
  void MoveTo(const Vector2& position);
  void MoveBy(const Vector2& delta);
  void Scroll(const Vector2& notches);
  // 0 left, 1 right, 2 middle.
  void SetButton(int button, bool down);
};

// A gamepad in the common layout: "buttonSouth", "buttonEast", "buttonWest", "buttonNorth",
// "leftShoulder", "rightShoulder", "leftTrigger", "rightTrigger" (0..1), "leftStick" and
// "rightStick" (vectors, up positive), "leftStickPress", "rightStickPress", "dpad", "start",
// "select".
class Gamepad final : public InputDevice {
 public:
  Gamepad(InputSystem& system, std::string displayName);
  enum class Button {
    South, East, West, North, LeftShoulder, RightShoulder, LeftStickPress, RightStickPress,
    Start, Select, DpadUp, DpadDown, DpadLeft, DpadRight
  };
  enum class Axis { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger };
  void SetButton(Button button, bool down);
  void SetAxis(Axis axis, float value);

 private:
  InputControl* leftStick_;
  InputControl* rightStick_;
  InputControl* dpad_;
  Vector2 left_, right_;
};

// A joystick: "stick" (x right, y forward), "z", "rz", "trigger" (the first button),
// "button2".."button24" and "hat" (a vector with its directions). A steering wheel is a
// joystick with a layout of its own (see Wheel).
class Joystick : public InputDevice {
 public:
  static constexpr int kButtons = 24;
  Joystick(InputSystem& system, std::string displayName, std::vector<std::string> layouts = {"Joystick"});
  // Button 1 is "trigger", the others "buttonN".
  void SetButton(int number, bool down);
  void SetStick(const Vector2& value);
  void SetAxis(std::string_view name, float value) { Report(name, value); }
  enum class HatDirection { Up, Down, Left, Right };
  void SetHat(HatDirection direction, bool down);

 protected:
  InputControl* stick_;
  InputControl* hat_;
};

// The racing wheel with pedals: "stick" x is the wheel (-1 left, 1 right), "stick" y the
// accelerator (-1 up, 1 fully down), "z" the brake (1 up, towards 0 fully down, never quite
// 0), "rz" the clutch (1 up, -1 fully down); buttons and hat as a joystick.
class Wheel final : public Joystick {
 public:
  static constexpr const char* kLayout = "HID::Logitech G920 Driving Force Racing Wheel for Xbox One";
  Wheel(InputSystem& system, std::string displayName);
};

// A tracked hand controller: "trigger", "grip", "gripPressed", "primaryButton",
// "secondaryButton", "thumbstick" (vector) and "thumbstickClicked"; usage "LeftHand" or
// "RightHand".
class TrackedController final : public InputDevice {
 public:
  TrackedController(InputSystem& system, std::string displayName, bool rightHand);
};

// The device's acceleration in g, on phones and tablets; a desktop has none (the input system
// offers a virtual one instead, which scripts tilt). Like a phone's sensor it starts switched
// off: while disabled it reads zero, and what it was last told shows again once enabled.
class Accelerometer final : public InputDevice {
 public:
  // The most a reading may say on each axis, in g: a phone's sensor saturates near here.
  static constexpr float kMostG = 16.0f;

  explicit Accelerometer(InputSystem& system, std::string displayName = "Accelerometer");
  Vector3 acceleration() const;
  // Takes a reading; an axis that is not a finite number reads 0 and a huge one is held at kMostG,
  // so a faulty sensor cannot hand the game a NaN.
  void SetAcceleration(const Vector3& value);

  bool isEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  InputControl* xy_;
  InputControl* z_;
  bool enabled_ = false;
};

}  // namespace cw
