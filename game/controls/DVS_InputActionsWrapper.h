#pragma once
// Typed access to the action asset "DVS_InputActions": its three maps ("Vehicle", "Camera",
// "Optional") and their 31 actions, resolved once by name when the wrapper is built, the four
// control schemes, and one listener interface per map with a callback per action.
//
// Building it reads the asset text kept in the program; text that is no asset, or an asset
// without one of the maps or actions, stops the build with InputSystemError.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActions.h"

namespace cw {

#define DVS_VEHICLE_ACTIONS(X)                                                                              \
  X(Throttle, "Throttle") X(Brake, "Brake") X(Steering, "Steering") X(Handbrake, "Handbrake")               \
  X(StartStopEngine, "Start/Stop Engine") X(LowBeamLights, "Low Beam Lights")                               \
  X(InteriorLights, "Interior Lights") X(HighBeamLights, "High Beam Lights")                                \
  X(IndicatorRight, "Indicator Right") X(IndicatorLeft, "Indicator Left")                                   \
  X(IndicatorHazard, "Indicator Hazard") X(GearShiftUp, "Gear Shift Up") X(GearShiftDown, "Gear Shift Down") \
  X(NOS, "NOS") X(TrailerDetach, "Trailer Detach") X(NGear, "N Gear") X(_1stGear, "1stGear")                \
  X(_2ndGear, "2ndGear") X(_3rdGear, "3rdGear") X(_4thGear, "4thGear") X(_5thGear, "5thGear")               \
  X(_6thGear, "6thGear") X(RGear, "RGear") X(Clutch, "Clutch")
#define DVS_CAMERA_ACTIONS(X) \
  X(Orbit, "Orbit") X(ChangeCamera, "Change Camera") X(LookBack, "Look Back") X(Zoom, "Zoom")
#define DVS_OPTIONAL_ACTIONS(X) X(SlowMotion, "Slow Motion") X(Record, "Record") X(Replay, "Replay")

class DVS_InputActionsWrapper {
 public:
  // The asset's text: content/input/DVS_InputActions.json as built into the program.
  static const std::string& AssetJson();

  DVS_InputActionsWrapper();
  // From other asset text (tests).
  explicit DVS_InputActionsWrapper(std::string_view json);
  ~DVS_InputActionsWrapper();
  DVS_InputActionsWrapper(const DVS_InputActionsWrapper&) = delete;
  DVS_InputActionsWrapper& operator=(const DVS_InputActionsWrapper&) = delete;

  // Null once disposed.
  InputActionAsset* asset() const { return asset_.get(); }
  // Destroys the asset; the wrapper's actions read null afterwards.
  void Dispose();

  void Enable();
  void Disable();
  const std::optional<InputBinding>& bindingMask() const;
  void SetBindingMask(std::optional<InputBinding> mask);
  const std::optional<std::vector<InputDevice*>>& devices() const;
  void SetDevices(std::optional<std::vector<InputDevice*>> devices);
  const std::vector<InputControlScheme>& controlSchemes() const;
  bool Contains(const InputAction* action) const;
  std::vector<InputAction*> actions() const;
  std::vector<const InputBinding*> bindings() const;
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false);
  int FindBinding(const InputBinding& mask, InputAction*& action);

  // "Keyboard Mouse", "Gamepad", "G920", "Oculus Quest".
  const InputControlScheme& KeyboardMouseScheme();
  const InputControlScheme& GamepadScheme();
  const InputControlScheme& G920Scheme();
  const InputControlScheme& OculusQuestScheme();

#define DVS_CALLBACK(member, name) virtual void On##member(const InputActionContext& context) = 0;
#define DVS_ACTION(member, name) InputAction* member() const { return wrapper->member##_; }
  // Receives started, performed and canceled of every action of its map.
  struct IVehicleActions {
    virtual ~IVehicleActions() = default;
    DVS_VEHICLE_ACTIONS(DVS_CALLBACK)
  };
  struct ICameraActions {
    virtual ~ICameraActions() = default;
    DVS_CAMERA_ACTIONS(DVS_CALLBACK)
  };
  struct IOptionalActions {
    virtual ~IOptionalActions() = default;
    DVS_OPTIONAL_ACTIONS(DVS_CALLBACK)
  };

  // A map's actions; a small value that points back to the wrapper.
  struct VehicleActions {
    DVS_InputActionsWrapper* wrapper;
    DVS_VEHICLE_ACTIONS(DVS_ACTION)
    InputActionMap* Get() const { return wrapper->vehicle_; }
    void Enable() const { Get()->Enable(); }
    void Disable() const { Get()->Disable(); }
    bool enabled() const { return Get()->enabled(); }
    void AddCallbacks(IVehicleActions* listener) const;
    void RemoveCallbacks(IVehicleActions* listener) const;
    // Replaces every listener with this one (none for null).
    void SetCallbacks(IVehicleActions* listener) const;
  };
  struct CameraActions {
    DVS_InputActionsWrapper* wrapper;
    DVS_CAMERA_ACTIONS(DVS_ACTION)
    InputActionMap* Get() const { return wrapper->camera_; }
    void Enable() const { Get()->Enable(); }
    void Disable() const { Get()->Disable(); }
    bool enabled() const { return Get()->enabled(); }
    void AddCallbacks(ICameraActions* listener) const;
    void RemoveCallbacks(ICameraActions* listener) const;
    void SetCallbacks(ICameraActions* listener) const;
  };
  struct OptionalActions {
    DVS_InputActionsWrapper* wrapper;
    DVS_OPTIONAL_ACTIONS(DVS_ACTION)
    InputActionMap* Get() const { return wrapper->optional_; }
    void Enable() const { Get()->Enable(); }
    void Disable() const { Get()->Disable(); }
    bool enabled() const { return Get()->enabled(); }
    void AddCallbacks(IOptionalActions* listener) const;
    void RemoveCallbacks(IOptionalActions* listener) const;
    void SetCallbacks(IOptionalActions* listener) const;
  };
#undef DVS_CALLBACK
#undef DVS_ACTION

  VehicleActions Vehicle() { return {this}; }
  CameraActions Camera() { return {this}; }
  OptionalActions Optional() { return {this}; }

 private:
  struct Call {
    InputAction* action;
    std::function<void(const InputActionContext&)> callback;
  };
  struct Listener {
    int map;
    const void* object;
    std::vector<std::pair<InputAction*, std::array<uint64_t, 3>>> tokens;
  };
  void Build(std::string_view json);
  bool Listening(int map, const void* object) const;
  void Attach(int map, const void* object, std::vector<Call> calls);
  void Detach(int map, const void* object);
  void DetachAll(int map);
  const InputControlScheme& Scheme(int& cache, std::string_view name);

  std::unique_ptr<InputActionAsset> asset_;
  InputActionMap* vehicle_ = nullptr;
  InputActionMap* camera_ = nullptr;
  InputActionMap* optional_ = nullptr;
#define DVS_FIELD(member, name) InputAction* member##_ = nullptr;
  DVS_VEHICLE_ACTIONS(DVS_FIELD)
  DVS_CAMERA_ACTIONS(DVS_FIELD)
  DVS_OPTIONAL_ACTIONS(DVS_FIELD)
#undef DVS_FIELD
  int keyboardMouseSchemeIndex_ = -1;
  int gamepadSchemeIndex_ = -1;
  int g920SchemeIndex_ = -1;
  int oculusQuestSchemeIndex_ = -1;
  std::vector<Listener> listeners_;
};

}  // namespace cw
