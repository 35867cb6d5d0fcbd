// SDL's events into the input devices: the keyboard by physical key position, the mouse (also
// as a finger on the screen), touch fingers, game controllers as gamepads, other joysticks and
// the racing wheel as joysticks, and the accelerometer where the device has one. The mouse and
// the fingers come back to the caller as the UI's pointers, numbered as the touch list has them.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touches.h"

namespace cw {

// Turns SDL events into reports on the input system's devices. HandleSdlEvent takes one event,
// finds the device it belongs to, converts the raw numbers to the ranges and directions of that
// device's controls and reports them; the values wait in the queue until InputSystem::Update
// applies them. The table sdlDevices_ ties SDL's instance ids to open handles and engine devices:
// added events fill it, controller and joystick events look their device up in it, and a removal
// closes the handle and drops the entry. The helpers in this struct keep no state of their own; it
// lives in the InputSystem passed to them. Mouse and finger events also fill the pointer report
// that goes back to the caller.
struct InputSdl {
  // Gives the engine's name for a physical key, or an empty view for a key it has no name for. The
  // views point at string literals, so they stay valid after the call. The tables are indexed by
  // distance from the first code of a run, so their order must match SDL's numbering.
  static std::string_view KeyName(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
      static constexpr const char* kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                                 "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
      return kLetters[code - SDL_SCANCODE_A];
    }
    // SDL numbers the digit row 1 to 9 and then 0, so 0 is the end of the range and the last entry
    // of the table: SDL_SCANCODE_0 minus SDL_SCANCODE_1 is 9, which gives "digit0". The keypad
    // digits below run the same way.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
      static constexpr const char* kDigits[] = {"digit1", "digit2", "digit3", "digit4", "digit5",
                                                "digit6", "digit7", "digit8", "digit9", "digit0"};
      return kDigits[code - SDL_SCANCODE_1];
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
      static constexpr const char* kF[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
      return kF[code - SDL_SCANCODE_F1];
    }
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) {
      static constexpr const char* kPad[] = {"numpad1", "numpad2", "numpad3", "numpad4", "numpad5",
                                             "numpad6", "numpad7", "numpad8", "numpad9", "numpad0"};
      return kPad[code - SDL_SCANCODE_KP_1];
    }
    switch (code) {
      case SDL_SCANCODE_SPACE: return "space";
      case SDL_SCANCODE_RETURN: return "enter";
      case SDL_SCANCODE_TAB: return "tab";
      case SDL_SCANCODE_GRAVE: return "backquote";
      case SDL_SCANCODE_APOSTROPHE: return "quote";
      case SDL_SCANCODE_SEMICOLON: return "semicolon";
      case SDL_SCANCODE_COMMA: return "comma";
      case SDL_SCANCODE_PERIOD: return "period";
      case SDL_SCANCODE_SLASH: return "slash";
      case SDL_SCANCODE_BACKSLASH: return "backslash";
      case SDL_SCANCODE_LEFTBRACKET: return "leftBracket";
      case SDL_SCANCODE_RIGHTBRACKET: return "rightBracket";
      case SDL_SCANCODE_MINUS: return "minus";
      case SDL_SCANCODE_EQUALS: return "equals";
      case SDL_SCANCODE_UP: return "upArrow";
      case SDL_SCANCODE_DOWN: return "downArrow";
      case SDL_SCANCODE_LEFT: return "leftArrow";
      case SDL_SCANCODE_RIGHT: return "rightArrow";
      case SDL_SCANCODE_LSHIFT: return "leftShift";
      case SDL_SCANCODE_RSHIFT: return "rightShift";
      case SDL_SCANCODE_LCTRL: return "leftCtrl";
      case SDL_SCANCODE_RCTRL: return "rightCtrl";
      case SDL_SCANCODE_LALT: return "leftAlt";
      case SDL_SCANCODE_RALT: return "rightAlt";
      case SDL_SCANCODE_LGUI: return "leftMeta";
      case SDL_SCANCODE_RGUI: return "rightMeta";
      case SDL_SCANCODE_ESCAPE: return "escape";
      case SDL_SCANCODE_BACKSPACE: return "backspace";
      case SDL_SCANCODE_DELETE: return "delete";
      case SDL_SCANCODE_HOME: return "home";
      case SDL_SCANCODE_END: return "end";
      case SDL_SCANCODE_PAGEUP: return "pageUp";
      case SDL_SCANCODE_PAGEDOWN: return "pageDown";
      case SDL_SCANCODE_INSERT: return "insert";
      case SDL_SCANCODE_CAPSLOCK: return "capsLock";
      case SDL_SCANCODE_NUMLOCKCLEAR: return "numLock";
      case SDL_SCANCODE_PRINTSCREEN: return "printScreen";
      case SDL_SCANCODE_SCROLLLOCK: return "scrollLock";
      case SDL_SCANCODE_PAUSE: return "pause";
      case SDL_SCANCODE_APPLICATION: return "contextMenu";
      case SDL_SCANCODE_KP_ENTER: return "numpadEnter";
      case SDL_SCANCODE_KP_DIVIDE: return "numpadDivide";
      case SDL_SCANCODE_KP_MULTIPLY: return "numpadMultiply";
      case SDL_SCANCODE_KP_PLUS: return "numpadPlus";
      case SDL_SCANCODE_KP_MINUS: return "numpadMinus";
      case SDL_SCANCODE_KP_PERIOD: return "numpadPeriod";
      case SDL_SCANCODE_KP_EQUALS: return "numpadEquals";
      default: return {};
    }
  }

  // Both add methods ask this, so that exactly one of them takes the wheel. A null name, which SDL
  // gives when it knows none, counts as no wheel.
  static bool IsWheel(const char* name) { return name && std::string_view(name).find("G920") != std::string_view::npos; }

  // Looks a device up by SDL's instance id, which stays the same while the device is connected.
  // Returns null for a device that was not opened here. The pointer leads into sdlDevices_, so
  // don't keep it across an add or a remove.
  static InputSystem::SdlDevice* Find(InputSystem& system, long long instanceId) {
    for (auto& entry : system.sdlDevices_) {
      if (entry.instanceId == instanceId) return &entry;
    }
    return nullptr;
  }

  static void Start(InputSystem& system) {
    // Set before the subsystems are tried, so a failed start is logged once and not tried again on
    // every event.
    system.sdlStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
      Debug::Log(Str("No game controllers or sensors: ", SDL_GetError()));
      return;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      // The first accelerometer in SDL's list is the one used: the loop ends there even when it
      // cannot be opened, and the engine device is added only after a successful open.
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
        system.sdlSensor_ = sensor;
        system.AddAccelerometer();
      }
      break;
    }
  }

  // Opens a game controller and adds a gamepad for it. The index is a position in SDL's current
  // device list, good only for this call; the entry is stored under the instance id, which later
  // events carry. A device already in the table is skipped, and a failed open adds nothing.
  static void AddController(InputSystem& system, int index) {
    if (IsWheel(SDL_JoystickNameForIndex(index))) return;  // the wheel comes as a joystick
    if (Find(system, SDL_JoystickGetDeviceInstanceID(index))) return;
    SDL_GameController* controller = SDL_GameControllerOpen(index);
    if (!controller) return;
    const char* name = SDL_GameControllerName(controller);
    Gamepad& pad = system.AddGamepad(name ? name : "Gamepad");
    const long long id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The last field tells a game controller from a plain joystick. Remove picks the close call by
    // it, and the event code relies on it before casting the device to Gamepad or Joystick, so it
    // must match the handle and the device stored here.
    system.sdlDevices_.push_back({id, &pad, controller, true});
  }

  // SDL announces a game controller as a joystick too, so this leaves controllers to
  // AddController. The wheel is the exception: it is taken here even when SDL has a controller
  // mapping for it.
  static void AddJoystick(InputSystem& system, int index) {
    const char* name = SDL_JoystickNameForIndex(index);
    if (SDL_IsGameController(index) && !IsWheel(name)) return;  // comes as a gamepad
    if (Find(system, SDL_JoystickGetDeviceInstanceID(index))) return;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return;
    Joystick& device = IsWheel(name) ? static_cast<Joystick&>(system.AddWheel(name))
                                     : system.AddJoystick(name ? name : "Joystick");
    system.sdlDevices_.push_back({SDL_JoystickInstanceID(joystick), &device, joystick, false});
  }

  // Closes the handle and drops the device. SDL may announce one controller's removal as both a
  // controller and a joystick event; whichever comes second finds no entry and does nothing.
  static void Remove(InputSystem& system, long long instanceId) {
    InputSystem::SdlDevice* entry = Find(system, instanceId);
    if (!entry) return;
    if (entry->controller) {
      SDL_GameControllerClose(static_cast<SDL_GameController*>(entry->handle));
    } else {
      SDL_JoystickClose(static_cast<SDL_Joystick*>(entry->handle));
    }
    // Copied out first, because erasing the entry leaves the entry pointer unusable. RemoveDevice
    // then drops the device's queued reports and makes the action maps let go of its controls
    // before destroying it.
    InputDevice* device = entry->device;
    std::erase_if(system.sdlDevices_, [instanceId](const auto& e) { return e.instanceId == instanceId; });
    system.RemoveDevice(device);
  }

  // The raw range is lopsided, -32768 to 32767. Dividing by 32767 makes full right exactly 1, and
  // the clamp brings -32768, about -1.00003, back to -1.
  static float Axis(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

  static void JoystickAxis(InputSystem& system, Joystick& joystick, int axis, Sint16 raw) {
    const bool wheel = dynamic_cast<Wheel*>(&joystick) != nullptr;
    // The wheel's pedals travel the whole range: half a step off keeps them from ever
    // reading exactly the rest value of a composite's midpoint.
    const float value = wheel ? (static_cast<float>(raw) + 0.5f) / 32767.5f : Axis(raw);
    InputControl* stick = joystick.FindControl("stick");
    switch (axis) {
      // SDL sends one axis per event, so each report sets a single component and leaves the other
      // as it was.
      case 0: system.Report(*stick, {value, 0.0f}, InputSystem::ReportKind::SetX); break;
      // SetY takes its number from the x of the reported vector, which is why the value stands
      // first. The sign turns because SDL's y grows downwards or towards the player, while the
      // stick counts forward as positive.
      case 1: system.Report(*stick, {-value, 0.0f}, InputSystem::ReportKind::SetY); break;
      // The wheel's brake is moved to a range above zero: -32768 gives 0.5 / 65536, just over 0,
      // and 32767 gives 65535.5 / 65536, just under 1. Other joysticks keep -1 to 1.
      case 2: joystick.Report("z", wheel ? (static_cast<float>(raw) + 32768.5f) / 65536.0f : value); break;
      case 3: joystick.Report("rz", value); break;
      default: break;
    }
  }

  // Converts a window position to drawable pixels counted from the bottom left; SDL counts from
  // the top left. Mouse positions come in window units, which differ from pixels on high-density
  // screens: with a 1280x720 window and a 2560x1440 drawable, (100, 50) becomes (200, 1340).
  // Normalized finger positions run from 0 to 1 and scale by the drawable alone: (0.25, 0.25)
  // becomes (640, 1080).
  static Vector2 ToScreen(Uint32 windowId, float x, float y, bool normalized) {
    int w = 1920, h = 1080, dw = 1920, dh = 1080;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
      SDL_GetWindowSize(window, &w, &h);
      SDL_GL_GetDrawableSize(window, &dw, &dh);
      // A size of zero would divide by zero below, so it falls back to the same 1920x1080 used for
      // an unknown window, at a scale of 1.
      if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) w = dw = 1920, h = dh = 1080;
    }
    if (normalized) return {x * static_cast<float>(dw), (1.0f - y) * static_cast<float>(dh)};
    return {x * static_cast<float>(dw) / static_cast<float>(w),
            static_cast<float>(dh) - y * static_cast<float>(dh) / static_cast<float>(h)};
  }
};

// The ids from fingerIds_ go straight to the touch list below, so the two limits are tied together
// at compile time.
static_assert(PointerIds::kMaxFingers <= Touches::kMaxTouches, "every finger with an id fits the touch list");

// Handles one SDL event. Device values are queued for the next Update, while the touch list is
// told at once. The result describes the mouse or finger pointer the event moved, pressed or
// released; for other events it is returned as constructed.
PointerReport InputSystem::HandleSdlEvent(const SDL_Event& event) {
  if (!sdlStarted_) InputSdl::Start(*this);
  // Without a running engine there is no touch list to fill; devices and the returned pointer work
  // all the same.
  Touches* touches = Engine::currentOrNull() ? &Touches::current() : nullptr;
  constexpr int kMouse = PointerIds::kMousePointerId;
  PointerReport pointer;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL send more key-downs marked as repeats; these are not new presses.
      if (event.key.repeat) break;
      const std::string_view name = InputSdl::KeyName(event.key.keysym.scancode);
      if (!name.empty()) keyboard_->SetKey(name, event.type == SDL_KEYDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      // Keys let go while another window had the focus would otherwise stay down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard_->ReleaseAll();
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger already reported
      const Vector2 at = InputSdl::ToScreen(event.motion.windowID, static_cast<float>(event.motion.x),
                                            static_cast<float>(event.motion.y), false);
      // ToScreen flips y and so adds the drawable's height, which a movement must not contain.
      // Converting the zero point as well and subtracting it leaves just the scaled, flipped
      // motion: at twice the density, a move of (3, 2) becomes (6, 1436) minus (0, 1440), which is
      // (6, -4).
      const Vector2 origin = InputSdl::ToScreen(event.motion.windowID, 0.0f, 0.0f, false);
      const Vector2 moved = InputSdl::ToScreen(event.motion.windowID, static_cast<float>(event.motion.xrel),
                                               static_cast<float>(event.motion.yrel), false);
      mouse_->MoveTo(at);
      mouse_->MoveBy(moved - origin);
      if (touches && mouseActsAsTouch && (event.motion.state & SDL_BUTTON_LMASK)) touches->FingerMove(kMouse, at);
      pointer = {PointerAction::Move, kMouse, at};  // the mouse hovers the UI without a button too
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                         : event.button.button == SDL_BUTTON_RIGHT ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
      mouse_->SetButton(button, down);
      // Just the left button acts as a pointer or a finger; the right and middle ones change the
      // mouse device alone.
      if (button != 0) break;
      const Vector2 at = InputSdl::ToScreen(event.button.windowID, static_cast<float>(event.button.x),
                                            static_cast<float>(event.button.y), false);
      if (touches && mouseActsAsTouch) {
        // The checks keep the mouse's finger in matched pairs: no second landing while it is down,
        // and no lift without a landing, as when mouseActsAsTouch is switched on with the button
        // already held.
        if (down && !touches->IsFingerDown(kMouse)) touches->FingerDown(kMouse, at);
        if (!down && touches->IsFingerDown(kMouse)) touches->FingerUp(kMouse, at);
      }
      pointer = {down ? PointerAction::Down : PointerAction::Up, kMouse, at};
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With natural scrolling SDL marks the direction as flipped and sends the opposite sign;
      // this turns it back, so scrolling means the same on either setting.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      mouse_->Scroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The mouse made into fingers (where SDL is asked to) is already the mouse's pointer.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const SDL_FingerID finger = event.tfinger.fingerId;
      // A finger unknown here never landed (or found every id taken): its motion and its
      // release are ignored.
      const std::optional<int> id = event.type == SDL_FINGERDOWN ? fingerIds_.Land(finger)
                                    : event.type == SDL_FINGERUP ? fingerIds_.Lift(finger)
                                                                 : fingerIds_.Find(finger);
      if (!id) break;
      const Vector2 at = InputSdl::ToScreen(event.tfinger.windowID, event.tfinger.x, event.tfinger.y, true);
      if (event.type == SDL_FINGERDOWN) {
        if (touches) touches->FingerDown(*id, at);
        pointer = {PointerAction::Down, *id, at};
      } else if (event.type == SDL_FINGERMOTION) {
        if (touches) touches->FingerMove(*id, at);
        pointer = {PointerAction::Move, *id, at};
      } else {
        if (touches) touches->FingerUp(*id, at);
        pointer = {PointerAction::Up, *id, at};
      }
      break;
    }
    // In SDL's added events "which" is a device index, but in removed events it is an instance id.
    // That is why the add methods look the id up themselves and Remove takes it as it comes.
    case SDL_CONTROLLERDEVICEADDED: InputSdl::AddController(*this, event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: InputSdl::Remove(*this, event.cdevice.which); break;
    case SDL_JOYDEVICEADDED: InputSdl::AddJoystick(*this, event.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED: InputSdl::Remove(*this, event.jdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: {
      SdlDevice* entry = InputSdl::Find(*this, event.caxis.which);
      // Only entries marked as controllers hold a Gamepad, so the flag is checked before the cast.
      auto* pad = entry && entry->controller ? static_cast<Gamepad*>(entry->device) : nullptr;
      if (!pad) break;
      const float value = InputSdl::Axis(event.caxis.value);
      using A = Gamepad::Axis;
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: pad->SetAxis(A::LeftStickX, value); break;
        // SDL's stick y is positive downwards, the gamepad's upwards.
        case SDL_CONTROLLER_AXIS_LEFTY: pad->SetAxis(A::LeftStickY, -value); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: pad->SetAxis(A::RightStickX, value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: pad->SetAxis(A::RightStickY, -value); break;
        // Triggers run from 0 to 1, so a negative reading is held at 0.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad->SetAxis(A::LeftTrigger, std::max(value, 0.0f)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad->SetAxis(A::RightTrigger, std::max(value, 0.0f)); break;
        default: break;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      SdlDevice* entry = InputSdl::Find(*this, event.cbutton.which);
      auto* pad = entry && entry->controller ? static_cast<Gamepad*>(entry->device) : nullptr;
      if (!pad) break;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      using B = Gamepad::Button;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: pad->SetButton(B::South, down); break;
        case SDL_CONTROLLER_BUTTON_B: pad->SetButton(B::East, down); break;
        case SDL_CONTROLLER_BUTTON_X: pad->SetButton(B::West, down); break;
        case SDL_CONTROLLER_BUTTON_Y: pad->SetButton(B::North, down); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: pad->SetButton(B::LeftShoulder, down); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: pad->SetButton(B::RightShoulder, down); break;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: pad->SetButton(B::LeftStickPress, down); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: pad->SetButton(B::RightStickPress, down); break;
        case SDL_CONTROLLER_BUTTON_START: pad->SetButton(B::Start, down); break;
        case SDL_CONTROLLER_BUTTON_BACK: pad->SetButton(B::Select, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pad->SetButton(B::DpadUp, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad->SetButton(B::DpadDown, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad->SetButton(B::DpadLeft, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad->SetButton(B::DpadRight, down); break;
        default: break;
      }
      break;
    }
    case SDL_JOYAXISMOTION: {
      SdlDevice* entry = InputSdl::Find(*this, event.jaxis.which);
      // An opened game controller also sends plain joystick events. Skipping its entry here, and
      // in the button and hat cases below, keeps those from being cast to Joystick.
      if (entry && !entry->controller) {
        InputSdl::JoystickAxis(*this, static_cast<Joystick&>(*entry->device), event.jaxis.axis, event.jaxis.value);
      }
      break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      SdlDevice* entry = InputSdl::Find(*this, event.jbutton.which);
      if (entry && !entry->controller) {
        // SDL counts buttons from 0 and SetButton from 1, so SDL's button 0 is "trigger" and its
        // button 1 is "button2".
        static_cast<Joystick*>(entry->device)->SetButton(event.jbutton.button + 1, event.type == SDL_JOYBUTTONDOWN);
      }
      break;
    }
    case SDL_JOYHATMOTION: {
      SdlDevice* entry = InputSdl::Find(*this, event.jhat.which);
      if (!entry || entry->controller || event.jhat.hat != 0) break;
      const Uint8 hat = event.jhat.value;
      // Each direction is a bit of its own, and a diagonal sets two: right and up together give
      // (1, 1), a centred hat gives (0, 0). The whole vector goes in one report, so a direction
      // let go ends in the same step as the new one begins.
      const Vector2 value{((hat & SDL_HAT_RIGHT) ? 1.0f : 0.0f) - ((hat & SDL_HAT_LEFT) ? 1.0f : 0.0f),
                          ((hat & SDL_HAT_UP) ? 1.0f : 0.0f) - ((hat & SDL_HAT_DOWN) ? 1.0f : 0.0f)};
      entry->device->Report("hat", value);
      break;
    }
    case SDL_SENSORUPDATE: {
      auto* sensor = static_cast<SDL_Sensor*>(sdlSensor_);
      Accelerometer* accelerometer = this->accelerometer();
      // Other sensors may send updates too; only the one opened in Start counts.
      if (!sensor || !accelerometer || event.sensor.which != SDL_SensorGetInstanceID(sensor)) break;
      const float g = SDL_STANDARD_GRAVITY;
      // SDL reports metres per second squared and the device takes g, so 4.903 becomes about 0.5.
      accelerometer->SetAcceleration({event.sensor.data[0] / g, event.sensor.data[1] / g, event.sensor.data[2] / g});
      break;
    }
    default:
      break;
  }
  return pointer;
}

}  // namespace cw
