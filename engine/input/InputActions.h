#pragma once
// The action system: named actions in maps, bound to device controls by path, read as a float
// or a 2-vector and reported as started, performed and canceled.
//
// An asset is read from JSON text:
//   { "name", "maps": [ { "name", "id", "actions": [...], "bindings": [...] } ],
//     "controlSchemes": [ { "name", "bindingGroup", "devices": [ { "devicePath", "isOptional",
//     "isOR" } ] } ] }
// with actions { "name", "type" (Value, Button, PassThrough), "id", "expectedControlType",
// "processors", "interactions", "initialStateCheck" } and bindings { "name", "id", "path",
// "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite" }.
//
// Paths: "<Layout>{Usage}/control/part", for example "<Keyboard>/w", "<Gamepad>/leftStick/left",
// "<OculusTouchController>{RightHand}/trigger"; an empty path binds nothing.
// Composites (a binding row with isComposite, followed by its parts):
//   1DAxis(minValue=-1,maxValue=1)  parts "negative", "positive": the difference of the two
//                                   parts, mapped from -1..1 onto minValue..maxValue
//   2DVector(mode=2)                parts "up", "down", "left", "right": mode 2 uses the parts'
//                                   analog values, 1 counts each part as on or off, 0 also
//                                   normalizes the result
// Processors, in order, comma separated: Scale(factor=1), ScaleVector2(x=1,y=1),
// InvertVector2(invertX=true,invertY=true), Invert, Normalize(min=0,max=1,zero=0),
// StickDeadzone(min=0.125,max=0.925), Clamp(min=0,max=1).
// Interactions: Press(pressPoint=0.5): performed when the control is pressed, canceled when
// it is released.
//
// Values and notifications: of all the bound controls (a composite counts as one), the one
// driven furthest sets the action's value, after the binding's and the action's processors;
// an action that no control drives reads 0. A Value action starts and performs when a control
// begins to drive it, performs again on every change of value, and cancels when nothing
// drives it any more; a Button action, and any action with Press, performs on the press and
// cancels on the release. When a map is enabled, actions with initialStateCheck report a
// control that is already driven; the others wait until it is let go and driven again.
// Disabling a map cancels its actions that were under way.
//
// A malformed asset and a missing map or action (when asked to throw) raise InputSystemError.

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace cw {

class InputSystem;
class InputControl;
class InputDevice;
class InputAction;
class InputActionMap;
class InputActionAsset;

class InputSystemError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct InputProcessor {
  enum class Kind { Scale, ScaleVector2, InvertVector2, Invert, Normalize, StickDeadzone, Clamp };
  Kind kind = Kind::Scale;
  float a = 1.0f, b = 1.0f, c = 0.0f;
  bool flagX = true, flagY = true;
  Vector2 Apply(const Vector2& value) const;
};
// Parses "Name(param=value,...),Name" into processors; throws InputSystemError.
std::vector<InputProcessor> ParseProcessors(std::string_view text);

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

struct InputBinding {
  std::string name;
  std::string id;
  std::string path;
  std::string interactions;
  std::string processors;
  std::string groups;  // scheme names separated by ';'
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;

  // A mask that lets through the bindings of one group (control scheme).
  static InputBinding MaskByGroup(std::string group);
  bool InGroup(std::string_view group) const;
};

struct InputControlScheme {
  struct DeviceRequirement {
    std::string devicePath;
    bool isOptional = false;
    bool isOR = false;
  };
  std::string name;
  std::string bindingGroup;
  std::vector<DeviceRequirement> devices;
};

// What a notification hands its listeners.
struct InputActionContext {
  InputAction* action = nullptr;
  InputActionPhase phase = InputActionPhase::Waiting;
  const InputControl* control = nullptr;
  float ReadValueFloat() const;
  Vector2 ReadValueVector2() const;
  template <class T>
  T ReadValue() const;
  bool performed() const { return phase == InputActionPhase::Performed; }
  bool canceled() const { return phase == InputActionPhase::Canceled; }
  bool started() const { return phase == InputActionPhase::Started; }
};

class InputAction {
 public:
  std::string name;
  std::string id;
  InputActionType type = InputActionType::Value;
  std::string expectedControlType;
  std::string processors;
  std::string interactions;
  bool initialStateCheck = false;

  Event<const InputActionContext&> started;
  Event<const InputActionContext&> performed;
  Event<const InputActionContext&> canceled;

  InputActionMap* actionMap() const { return map_; }
  bool enabled() const;
  InputActionPhase phase() const { return phase_; }
  // The current value: x for a float action, x and y for a vector one.
  float ReadValueFloat() const { return value_.x; }
  Vector2 ReadValueVector2() const { return value_; }
  template <class T>
  T ReadValue() const;
  // How far the driving control is driven (0 when none).
  float magnitude() const { return magnitude_; }
  bool IsPressed() const { return magnitude_ >= pressPoint_; }
  const InputControl* activeControl() const { return activeControl_; }
  // The map's bindings of this action, in order (a composite's parts included).
  std::vector<const InputBinding*> bindings() const;

 private:
  friend class InputActionMap;
  friend class InputActionAsset;
  void Notify(Event<const InputActionContext&>& event, InputActionPhase phase);

  InputActionMap* map_ = nullptr;
  int index_ = 0;
  std::vector<InputProcessor> processorList_;
  bool press_ = false;  // the Press interaction, or a Button action
  float pressPoint_ = 0.5f;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  Vector2 value_;
  float magnitude_ = 0.0f;
  const InputControl* activeControl_ = nullptr;
  bool pressed_ = false;
  bool waitForRelease_ = false;
};

class InputActionMap {
 public:
  std::string name;
  std::string id;

  InputActionAsset* asset() const { return asset_; }
  std::deque<InputAction>& actions() { return actions_; }
  const std::deque<InputAction>& actions() const { return actions_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }

  void Enable();
  void Disable();
  bool enabled() const { return enabled_; }
  // By name (case-insensitive, as binding paths are) or by id; null, or InputSystemError
  // when asked to throw.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false);

  // ---- used by the input system ----
  void ResolveBindings();
  void Evaluate();
  void SystemGone();

 private:
  friend class InputActionAsset;
  friend class InputAction;
  struct Part {
    int role = 0;  // negative/positive, or up/down/left/right
    std::vector<const InputControl*> controls;
    std::vector<InputProcessor> processors;
  };
  struct Resolved {
    int action = 0;
    bool composite = false;
    int compositeKind = 0;  // 1 = 1DAxis, 2 = 2DVector
    float minValue = -1.0f, maxValue = 1.0f;
    int mode = 2;
    std::vector<const InputControl*> controls;
    std::vector<Part> parts;
    std::vector<InputProcessor> processors;
  };
  struct Parsed {  // what the text of a binding says, checked when the asset is read
    int action = -1;
    int compositeKind = 0;
    float minValue = -1.0f, maxValue = 1.0f;
    int mode = 2;
    int role = 0;
    std::vector<InputProcessor> processors;
  };
  void EvaluateAction(InputAction& action, const Resolved* first, const Resolved* last);
  void Cancel(InputAction& action);

  InputActionAsset* asset_ = nullptr;
  std::deque<InputAction> actions_;
  std::vector<InputBinding> bindings_;
  std::vector<Parsed> parsed_;
  std::vector<Resolved> resolved_;  // sorted by action
  std::vector<int> firstResolved_;  // per action, into resolved_ (one past the end closes)
  InputSystem* system_ = nullptr;
  bool enabled_ = false;
};

class InputActionAsset {
 public:
  // Reads an asset; throws InputSystemError for text that is no asset.
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);
  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  std::string name;
  std::deque<InputActionMap>& actionMaps() { return maps_; }
  const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }

  // The system whose devices the maps read; the process's one unless set before enabling.
  void SetInputSystem(InputSystem* system) { system_ = system; }
  InputSystem& inputSystem();

  void Enable();
  void Disable();
  bool enabled() const;
  // Only the bindings in the mask's group drive actions (none: all of them).
  const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
  void SetBindingMask(std::optional<InputBinding> mask);
  // Only these devices drive actions (none: all of them).
  const std::optional<std::vector<InputDevice*>>& devices() const { return devices_; }
  void SetDevices(std::optional<std::vector<InputDevice*>> devices);

  InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false);
  // "Map/Action" or an action name searched through every map; or an id.
  InputAction* FindAction(std::string_view path, bool throwIfNotFound = false);
  bool Contains(const InputAction* action) const;
  // The index of the first binding that matches the mask's path or group, with its action;
  // -1 when none.
  int FindBinding(const InputBinding& mask, InputAction*& action);
  // The index of the scheme of that name, -1 when there is none.
  int FindControlSchemeIndex(std::string_view name) const;

  // Every action of every map, in order.
  std::vector<InputAction*> actions();

 private:
  InputActionAsset() = default;
  friend class InputActionMap;
  void Reresolve();

  std::deque<InputActionMap> maps_;
  std::vector<InputControlScheme> schemes_;
  std::optional<InputBinding> bindingMask_;
  std::optional<std::vector<InputDevice*>> devices_;
  InputSystem* system_ = nullptr;
};

template <>
inline float InputAction::ReadValue<float>() const { return ReadValueFloat(); }
template <>
inline Vector2 InputAction::ReadValue<Vector2>() const { return ReadValueVector2(); }
template <>
inline float InputActionContext::ReadValue<float>() const { return ReadValueFloat(); }
template <>
inline Vector2 InputActionContext::ReadValue<Vector2>() const { return ReadValueVector2(); }

}  // namespace cw
