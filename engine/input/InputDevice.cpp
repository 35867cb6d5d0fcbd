/*
 * Builds the input devices, each a set of named controls that bindings can look up, and turns raw
 * key, button, axis and sensor changes into reports. Constructors register the controls; setters
 * then find a control, by name or by a kept pointer, and pass the new value to the shared
 * InputSystem rather than storing it themselves. Controls of one kind hold a value, while derived
 * ones, such as a stick's "up" or the keyboard's "shift", compute theirs from source controls at
 * each read. Scalar values travel in the x component of a Vector2 throughout.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StringUtil.h"
#include "engine/input/InputSystem.h"

namespace cw {

// ---- controls ----

Vector2 InputControl::Read() const {
  // Only a control with part None has a value of its own; the others are recomputed from their
  // source at each read, so they can't fall out of step with it.
  if (part == InputControlPart::None) return value_;
  const Vector2 v = source->Read();
  switch (part) {
    case InputControlPart::X: return {v.x, 0.0f};
    case InputControlPart::Y: return {v.y, 0.0f};
    // The four directions split a signed axis into two one-sided values that are never negative. A
    // stick at (-0.5, 0.8) reads left 0.5, right 0, up 0.8 and down 0.
    case InputControlPart::Up: return {std::max(v.y, 0.0f), 0.0f};
    case InputControlPart::Down: return {std::max(-v.y, 0.0f), 0.0f};
    case InputControlPart::Left: return {std::max(-v.x, 0.0f), 0.0f};
    case InputControlPart::Right: return {std::max(v.x, 0.0f), 0.0f};
    // The larger of two sources, so the control stays on until both are released. This is the one
    // part that needs source2 set as well.
    case InputControlPart::Either: return {std::max(v.x, source2->Read().x), 0.0f};
    case InputControlPart::None: break;
  }
  return value_;
}

// The length for a vector and the absolute value for the rest, so an axis at -0.7 counts as driven
// by 0.7 and the direction is lost.
float InputControl::Magnitude() const {
  const Vector2 v = Read();
  return kind == InputControlKind::Vector2 ? v.magnitude() : std::fabs(v.x);
}

// ---- devices ----

InputDevice::InputDevice(InputSystem& system, std::string displayName, std::vector<std::string> layouts)
    : system_(system), displayName_(std::move(displayName)), layouts_(std::move(layouts)) {}

// A device may carry several layout names and answers to each of them, ignoring case; this lets a
// general path such as "<Pointer>" reach a mouse.
bool InputDevice::MatchesLayout(std::string_view layout) const {
  return std::any_of(layouts_.begin(), layouts_.end(), [&](const std::string& own) { return EqualsIgnoreCase(own, layout); });
}

bool InputDevice::HasUsage(std::string_view usage) const {
  return std::any_of(usages_.begin(), usages_.end(), [&](const std::string& own) { return EqualsIgnoreCase(own, usage); });
}

// A linear search in the order the controls were added, ignoring case; null when the name is
// unknown. Parts of a vector are found by their full name, such as "leftStick/up".
InputControl* InputDevice::FindControl(std::string_view path) {
  for (InputControl& control : controls_) {
    if (EqualsIgnoreCase(control.name, path)) return &control;
  }
  return nullptr;
}

const InputControl* InputDevice::FindControl(std::string_view path) const {
  // Casting const away is harmless here because the other overload only searches, and the result
  // becomes const again on return.
  return const_cast<InputDevice*>(this)->FindControl(path);
}

bool InputDevice::Report(std::string_view name, float value) {
  InputControl* control = FindControl(name);
  // Derived controls are refused along with unknown names: Read never looks at their stored value,
  // so a report to "leftStick/up" would have no effect on what is read. The vector itself has to
  // be reported.
  if (!control || control->part != InputControlPart::None) return false;
  system_.Report(*control, {value, 0.0f}, InputSystem::ReportKind::Set);
  return true;
}

bool InputDevice::Report(std::string_view name, const Vector2& value) {
  InputControl* control = FindControl(name);
  if (!control || control->part != InputControlPart::None) return false;
  system_.Report(*control, value, InputSystem::ReportKind::Set);
  return true;
}

// Constructors keep pointers and references to the returned control while they add more, so
// controls_ must be a container that leaves its elements in place as it grows.
InputControl& InputDevice::AddControl(std::string name, InputControlKind kind) {
  InputControl& control = controls_.emplace_back();
  control.name = std::move(name);
  control.kind = kind;
  control.device = this;
  return control;
}

// Adds the vector and six derived children named after it: two signed axes and four one-sided
// directions that act as buttons. Only the vector takes reports; the children follow it through
// their source pointer.
InputControl& InputDevice::AddVector(std::string name, bool accumulates) {
  // The name is copied here, not moved, because the loop below still needs it to build the
  // children's names.
  InputControl& vector = AddControl(name, InputControlKind::Vector2);
  vector.accumulates = accumulates;
  const std::pair<const char*, InputControlPart> parts[] = {
      {"x", InputControlPart::X},       {"y", InputControlPart::Y},         {"up", InputControlPart::Up},
      {"down", InputControlPart::Down}, {"left", InputControlPart::Left}, {"right", InputControlPart::Right}};
  for (const auto& [suffix, part] : parts) {
    InputControl& child = AddControl(name + "/" + suffix, part == InputControlPart::X || part == InputControlPart::Y
                                                                ? InputControlKind::Axis
                                                                : InputControlKind::Button);
    child.part = part;
    child.source = &vector;
  }
  return vector;
}

// Turns an on/off direction into one axis of a vector and leaves the other axis to its own
// reports. Pressing down reports -1 as y, which makes the "/down" child read 1; a release reports
// zero. The number sits in the first component even for SetY.
void InputDevice::ReportDirection(InputControl& vector, InputControlPart direction, bool down) {
  const float on = down ? 1.0f : 0.0f;
  switch (direction) {
    case InputControlPart::Up: system_.Report(vector, {on, 0.0f}, InputSystem::ReportKind::SetY); break;
    case InputControlPart::Down: system_.Report(vector, {-on, 0.0f}, InputSystem::ReportKind::SetY); break;
    case InputControlPart::Left: system_.Report(vector, {-on, 0.0f}, InputSystem::ReportKind::SetX); break;
    case InputControlPart::Right: system_.Report(vector, {on, 0.0f}, InputSystem::ReportKind::SetX); break;
    default: break;
  }
}

// ---- keyboard ----

const std::vector<std::string_view>& Keyboard::keyNames() {
  // Built once, on first use. A name's position here is the key's index in keys_ and reported_
  // too, so all three have to keep the same order.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list = {
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
        "w", "x", "y", "z", "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7", "digit8",
        "digit9", "digit0", "space", "enter", "tab", "backquote", "quote", "semicolon", "comma", "period", "slash",
        "backslash", "leftBracket", "rightBracket", "minus", "equals", "upArrow", "downArrow", "leftArrow",
        "rightArrow", "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt", "leftMeta",
        "rightMeta", "escape", "backspace", "delete", "home", "end", "pageUp", "pageDown", "insert", "capsLock",
        "numLock", "printScreen", "scrollLock", "pause", "contextMenu", "numpadEnter", "numpadDivide",
        "numpadMultiply", "numpadPlus", "numpadMinus", "numpadPeriod", "numpadEquals", "numpad0", "numpad1",
        "numpad2", "numpad3", "numpad4", "numpad5", "numpad6", "numpad7", "numpad8", "numpad9", "f1", "f2", "f3",
        "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    return list;
  }();
  return names;
}

int Keyboard::IndexOf(std::string_view name) {
  // The side-neutral names stand for the left key here, because a key report needs one real key.
  // The controls "shift", "ctrl" and "alt" are derived from both sides and have no index in the
  // list.
  if (EqualsIgnoreCase(name, "shift")) name = "leftShift";
  if (EqualsIgnoreCase(name, "ctrl")) name = "leftCtrl";
  if (EqualsIgnoreCase(name, "alt")) name = "leftAlt";
  const auto& names = keyNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (EqualsIgnoreCase(names[i], name)) return static_cast<int>(i);
  }
  return -1;
}

bool Keyboard::IsKeyName(std::string_view name) { return IndexOf(name) >= 0; }

Keyboard::Keyboard(InputSystem& system) : InputDevice(system, "Keyboard", {"Keyboard"}) {
  for (std::string_view name : keyNames()) keys_.push_back(&AddControl(std::string(name), InputControlKind::Button));
  reported_.assign(keys_.size(), false);
  const std::pair<const char*, const char*> pairs[] = {
      {"shift", "Shift"}, {"ctrl", "Ctrl"}, {"alt", "Alt"}};
  // Runs after the keys are added, since it looks up their controls: "left" plus "Shift" finds
  // "leftShift". Renaming a modifier in the key list without changing the suffix here would leave
  // a null source that Read dereferences.
  for (const auto& [name, suffix] : pairs) {
    InputControl& either = AddControl(name, InputControlKind::Button);
    either.part = InputControlPart::Either;
    either.source = FindControl(std::string("left") + suffix);
    either.source2 = FindControl(std::string("right") + suffix);
  }
}

bool Keyboard::SetKey(std::string_view name, bool down) {
  const int index = IndexOf(name);
  if (index < 0) return false;
  // Remembers what was last reported for the key, apart from the value the control holds;
  // IsKeyReportedDown answers from this record.
  reported_[static_cast<size_t>(index)] = down;
  system_.Report(*keys_[static_cast<size_t>(index)], {down ? 1.0f : 0.0f, 0.0f}, InputSystem::ReportKind::Set);
  return true;
}

bool Keyboard::IsKeyReportedDown(std::string_view name) const {
  const int index = IndexOf(name);
  return index >= 0 && reported_[static_cast<size_t>(index)];
}

void Keyboard::ReleaseAll() {
  for (size_t i = 0; i < keys_.size(); ++i) {
    // Either sign of a held key is enough, as the record and the control's value are kept
    // separately. Keys that are up in both get no report.
    if (reported_[i] || keys_[i]->ReadFloat() != 0.0f) {
      reported_[i] = false;
      system_.Report(*keys_[i], Vector2::zero, InputSystem::ReportKind::Set);
    }
  }
}

// ---- mouse ----

Mouse::Mouse(InputSystem& system) : InputDevice(system, "Mouse", {"Mouse", "Pointer"}) {
  AddVector("position");
  // Delta and scroll are marked as accumulating and fed with Add, so several movements sum up
  // instead of the last one replacing the others; position is absolute and is simply set.
  AddVector("delta", true);
  AddVector("scroll", true);
  AddControl("leftButton", InputControlKind::Button);
  AddControl("rightButton", InputControlKind::Button);
  AddControl("middleButton", InputControlKind::Button);
}

void Mouse::MoveTo(const Vector2& position) { Report("position", position); }

void Mouse::MoveBy(const Vector2& delta) {
  system_.Report(*FindControl("delta"), delta, InputSystem::ReportKind::Add);
}

void Mouse::Scroll(const Vector2& notches) {
  system_.Report(*FindControl("scroll"), notches * kScrollPerNotch, InputSystem::ReportKind::Add);
}

void Mouse::SetButton(int button, bool down) {
  static constexpr const char* kNames[] = {"leftButton", "rightButton", "middleButton"};
  // Buttons are 0 left, 1 right and 2 middle; other numbers are ignored.
  if (button >= 0 && button < 3) Report(kNames[button], down ? 1.0f : 0.0f);
}

// ---- gamepad ----

Gamepad::Gamepad(InputSystem& system, std::string displayName)
    : InputDevice(system, std::move(displayName), {"Gamepad"}) {
  for (const char* name : {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder",
                           "leftStickPress", "rightStickPress", "start", "select"}) {
    AddControl(name, InputControlKind::Button);
  }
  // The triggers are of Button kind but take analog values through SetAxis, so a half-pulled
  // trigger can report 0.5.
  AddControl("leftTrigger", InputControlKind::Button);
  AddControl("rightTrigger", InputControlKind::Button);
  // The vectors' addresses are kept because single-axis and direction reports go straight to the
  // system, without a lookup by name.
  leftStick_ = &AddVector("leftStick");
  rightStick_ = &AddVector("rightStick");
  dpad_ = &AddVector("dpad");
}

void Gamepad::SetButton(Button button, bool down) {
  static constexpr const char* kNames[] = {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
                                           "rightShoulder", "leftStickPress", "rightStickPress", "start", "select"};
  switch (button) {
    case Button::DpadUp: ReportDirection(*dpad_, InputControlPart::Up, down); return;
    case Button::DpadDown: ReportDirection(*dpad_, InputControlPart::Down, down); return;
    case Button::DpadLeft: ReportDirection(*dpad_, InputControlPart::Left, down); return;
    case Button::DpadRight: ReportDirection(*dpad_, InputControlPart::Right, down); return;
    // The enum value indexes kNames, so the table must follow the order of Button. The d-pad
    // buttons have no entry there and must be handled by the cases above.
    default: Report(kNames[static_cast<int>(button)], down ? 1.0f : 0.0f); return;
  }
}

void Gamepad::SetAxis(Axis axis, float value) {
  switch (axis) {
    case Axis::LeftStickX: system_.Report(*leftStick_, {value, 0.0f}, InputSystem::ReportKind::SetX); return;
    case Axis::LeftStickY: system_.Report(*leftStick_, {value, 0.0f}, InputSystem::ReportKind::SetY); return;
    case Axis::RightStickX: system_.Report(*rightStick_, {value, 0.0f}, InputSystem::ReportKind::SetX); return;
    case Axis::RightStickY: system_.Report(*rightStick_, {value, 0.0f}, InputSystem::ReportKind::SetY); return;
    case Axis::LeftTrigger: Report("leftTrigger", value); return;
    case Axis::RightTrigger: Report("rightTrigger", value); return;
  }
}

// ---- joystick and wheel ----

Joystick::Joystick(InputSystem& system, std::string displayName, std::vector<std::string> layouts)
    : InputDevice(system, std::move(displayName), std::move(layouts)) {
  stick_ = &AddVector("stick");
  AddControl("z", InputControlKind::Axis);
  AddControl("rz", InputControlKind::Axis);
  AddControl("trigger", InputControlKind::Button);
  // Numbering starts at 2 because button 1 is registered as "trigger"; SetButton makes the same
  // split and ignores numbers outside 1 to kButtons.
  for (int i = 2; i <= kButtons; ++i) AddControl("button" + std::to_string(i), InputControlKind::Button);
  hat_ = &AddVector("hat");
}

void Joystick::SetButton(int number, bool down) {
  if (number == 1) {
    Report("trigger", down ? 1.0f : 0.0f);
  } else if (number >= 2 && number <= kButtons) {
    Report("button" + std::to_string(number), down ? 1.0f : 0.0f);
  }
}

void Joystick::SetStick(const Vector2& value) { system_.Report(*stick_, value, InputSystem::ReportKind::Set); }

void Joystick::SetHat(HatDirection direction, bool down) {
  static constexpr InputControlPart kParts[] = {InputControlPart::Up, InputControlPart::Down, InputControlPart::Left,
                                                InputControlPart::Right};
  // kParts is indexed by the direction's enum value, so its order has to match HatDirection.
  ReportDirection(*hat_, kParts[static_cast<int>(direction)], down);
}

Wheel::Wheel(InputSystem& system, std::string displayName)
    : Joystick(system, std::move(displayName), {kLayout, "Joystick"}) {}

// ---- tracked controller ----

TrackedController::TrackedController(InputSystem& system, std::string displayName, bool rightHand)
    : InputDevice(system, std::move(displayName), {"OculusTouchController", "XRController"}) {
  // The usage tells the two hands apart, since both share the same layouts: "{RightHand}" in a
  // path selects on it.
  usages_.push_back(rightHand ? "RightHand" : "LeftHand");
  AddControl("trigger", InputControlKind::Axis);
  AddControl("grip", InputControlKind::Axis);
  AddControl("gripPressed", InputControlKind::Button);
  AddControl("primaryButton", InputControlKind::Button);
  AddControl("secondaryButton", InputControlKind::Button);
  AddVector("thumbstick");
  AddControl("thumbstickClicked", InputControlKind::Button);
}

// ---- accelerometer ----

Accelerometer::Accelerometer(InputSystem& system, std::string displayName)
    : InputDevice(system, std::move(displayName), {"Accelerometer", "Sensor"}) {
  xy_ = &AddVector("acceleration");
  // A vector holds just x and y, so z is a control of its own, named to look like another part of
  // "acceleration". Unlike those parts it holds its value and must be reported separately.
  z_ = &AddControl("acceleration/z", InputControlKind::Axis);
}

Vector3 Accelerometer::acceleration() const {
  // A disabled sensor reads zero here, whatever its controls still hold.
  if (!enabled_) return Vector3::zero;
  const Vector2 xy = xy_->Read();
  return {xy.x, xy.y, z_->ReadFloat()};
}

void Accelerometer::SetAcceleration(const Vector3& value) {
  // The finite check has to come before the clamp, because std::clamp passes NaN through. NaN and
  // infinities become 0, not the limit; finite values are held within -kMostG to kMostG.
  const auto sane = [](float g) { return std::isfinite(g) ? std::clamp(g, -kMostG, kMostG) : 0.0f; };
  system_.Report(*xy_, {sane(value.x), sane(value.y)}, InputSystem::ReportKind::Set);
  system_.Report(*z_, {sane(value.z), 0.0f}, InputSystem::ReportKind::Set);
}

}  // namespace cw
