/*
 * Loads the action asset, keeps raw pointers to its maps and actions, and links listener objects
 * to the actions' events. The unique_ptr asset_ owns everything those pointers refer to, so they
 * are valid from Build until Dispose. Listeners are recorded per map number (0 Vehicle, 1 Camera,
 * 2 Optional) with the tokens needed to unhook them. AddCallbacks builds the calls and hands them
 * to Attach; RemoveCallbacks and SetCallbacks undo that through Detach and DetachAll.
 */
#include "game/controls/DVS_InputActionsWrapper.h"

#include <algorithm>

#include "engine/core/StringUtil.h"

namespace cw {

DVS_InputActionsWrapper::DVS_InputActionsWrapper() { Build(AssetJson()); }

DVS_InputActionsWrapper::DVS_InputActionsWrapper(std::string_view json) { Build(json); }

DVS_InputActionsWrapper::~DVS_InputActionsWrapper() { Dispose(); }

// Both constructors end here. If a lookup throws, the wrapper's destructor does not run, but
// asset_ is a complete member by then and still frees the asset.
void DVS_InputActionsWrapper::Build(std::string_view json) {
  asset_ = InputActionAsset::FromJson(json);
  vehicle_ = asset_->FindActionMap("Vehicle", true);
  camera_ = asset_->FindActionMap("Camera", true);
  optional_ = asset_->FindActionMap("Optional", true);
// The action lists in the header drive these macros, so an action added there gets its field,
// accessor, callback and lookup together. The name must match the asset's text exactly as the
// lookup expects it.
#define DVS_RESOLVE_VEHICLE(member, name) member##_ = vehicle_->FindAction(name, true);
#define DVS_RESOLVE_CAMERA(member, name) member##_ = camera_->FindAction(name, true);
#define DVS_RESOLVE_OPTIONAL(member, name) member##_ = optional_->FindAction(name, true);
  DVS_VEHICLE_ACTIONS(DVS_RESOLVE_VEHICLE)
  DVS_CAMERA_ACTIONS(DVS_RESOLVE_CAMERA)
  DVS_OPTIONAL_ACTIONS(DVS_RESOLVE_OPTIONAL)
#undef DVS_RESOLVE_VEHICLE
#undef DVS_RESOLVE_CAMERA
#undef DVS_RESOLVE_OPTIONAL
}

// May be called more than once: the destructor calls it too, and returns at once if the asset is
// gone.
void DVS_InputActionsWrapper::Dispose() {
  if (!asset_) return;
  // Must come before the reset, since Detach reaches through action pointers that the asset owns.
  for (int map = 0; map < 3; ++map) DetachAll(map);
  asset_.reset();
  vehicle_ = camera_ = optional_ = nullptr;
#define DVS_CLEAR(member, name) member##_ = nullptr;
  DVS_VEHICLE_ACTIONS(DVS_CLEAR)
  DVS_CAMERA_ACTIONS(DVS_CLEAR)
  DVS_OPTIONAL_ACTIONS(DVS_CLEAR)
#undef DVS_CLEAR
}

// This and the forwarders below use asset_ without a null check, so they must not be called after
// Dispose.
void DVS_InputActionsWrapper::Enable() { asset_->Enable(); }
void DVS_InputActionsWrapper::Disable() { asset_->Disable(); }
const std::optional<InputBinding>& DVS_InputActionsWrapper::bindingMask() const { return asset_->bindingMask(); }
void DVS_InputActionsWrapper::SetBindingMask(std::optional<InputBinding> mask) { asset_->SetBindingMask(std::move(mask)); }
const std::optional<std::vector<InputDevice*>>& DVS_InputActionsWrapper::devices() const { return asset_->devices(); }
void DVS_InputActionsWrapper::SetDevices(std::optional<std::vector<InputDevice*>> devices) {
  asset_->SetDevices(std::move(devices));
}
const std::vector<InputControlScheme>& DVS_InputActionsWrapper::controlSchemes() const {
  return asset_->controlSchemes();
}
bool DVS_InputActionsWrapper::Contains(const InputAction* action) const { return asset_->Contains(action); }
std::vector<InputAction*> DVS_InputActionsWrapper::actions() const { return asset_->actions(); }

// Gathers the bindings map by map. The pointers are not owned by the caller and must not be used
// after Dispose.
std::vector<const InputBinding*> DVS_InputActionsWrapper::bindings() const {
  std::vector<const InputBinding*> all;
  for (const InputActionMap& map : asset_->actionMaps()) {
    for (const InputBinding& binding : map.bindings()) all.push_back(&binding);
  }
  return all;
}

InputAction* DVS_InputActionsWrapper::FindAction(std::string_view nameOrId, bool throwIfNotFound) {
  return asset_->FindAction(nameOrId, throwIfNotFound);
}

int DVS_InputActionsWrapper::FindBinding(const InputBinding& mask, InputAction*& action) {
  return asset_->FindBinding(mask, action);
}

const InputControlScheme& DVS_InputActionsWrapper::Scheme(int& cache, std::string_view name) {
  // -1 means not looked up yet. A found index is kept and later calls skip the search; a failed
  // search leaves a negative value and throws below.
  if (cache == -1) cache = asset_->FindControlSchemeIndex(name);
  if (cache < 0) throw InputSystemError(Str("Cannot find control scheme '", name, "' in actions '", asset_->name, "'"));
  return asset_->controlSchemes()[static_cast<size_t>(cache)];
}

const InputControlScheme& DVS_InputActionsWrapper::KeyboardMouseScheme() {
  return Scheme(keyboardMouseSchemeIndex_, "Keyboard Mouse");
}
const InputControlScheme& DVS_InputActionsWrapper::GamepadScheme() { return Scheme(gamepadSchemeIndex_, "Gamepad"); }
const InputControlScheme& DVS_InputActionsWrapper::G920Scheme() { return Scheme(g920SchemeIndex_, "G920"); }
const InputControlScheme& DVS_InputActionsWrapper::OculusQuestScheme() {
  return Scheme(oculusQuestSchemeIndex_, "Oculus Quest");
}

// ---- listeners ----

bool DVS_InputActionsWrapper::Listening(int map, const void* object) const {
  // Map and address must both match, so one object may listen to several maps but is added once to
  // each.
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return l.map == map && l.object == object; });
}

void DVS_InputActionsWrapper::Attach(int map, const void* object, std::vector<Call> calls) {
  Listener listener{map, object, {}};
  for (Call& call : calls) {
    // The tokens are stored in the order started, performed, canceled, which Detach relies on. A
    // Camera listener has 4 actions, so it makes 4 entries and 12 registrations.
    listener.tokens.push_back({call.action,
                               {call.action->started.Add(call.callback), call.action->performed.Add(call.callback),
                                call.action->canceled.Add(call.callback)}});
  }
  listeners_.push_back(std::move(listener));
}

void DVS_InputActionsWrapper::Detach(int map, const void* object) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->map != map || it->object != object) continue;
    for (auto& [action, tokens] : it->tokens) {
      action->started.Remove(tokens[0]);
      action->performed.Remove(tokens[1]);
      action->canceled.Remove(tokens[2]);
    }
    listeners_.erase(it);
    // Erasing invalidates the iterator, so the loop must end here. One match is enough, as
    // AddCallbacks refuses a second entry for the same pair. With no match nothing happens.
    return;
  }
}

void DVS_InputActionsWrapper::DetachAll(int map) {
  // The objects are copied out first because Detach erases from listeners_, which would break a
  // loop running over it.
  std::vector<const void*> objects;
  for (const Listener& listener : listeners_) {
    if (listener.map == map) objects.push_back(listener.object);
  }
  for (const void* object : objects) Detach(map, object);
}

// The lambda holds the bare listener pointer, so the listener must be removed before it is
// destroyed.
#define DVS_CALL(member, name) \
  calls.push_back({wrapper->member##_, [listener](const InputActionContext& c) { listener->On##member(c); }});
// Null or an already listening object makes AddCallbacks do nothing, so SetCallbacks with null
// just empties the map. SetCallbacks detaches first, so a listener that was already there is
// registered anew.
#define DVS_MAP_CALLBACKS(Map, Interface, index, LIST)                                 \
  void DVS_InputActionsWrapper::Map::AddCallbacks(Interface* listener) const {         \
    if (!listener || wrapper->Listening(index, listener)) return;                      \
    std::vector<Call> calls;                                                           \
    LIST(DVS_CALL)                                                                     \
    wrapper->Attach(index, listener, std::move(calls));                                \
  }                                                                                    \
  void DVS_InputActionsWrapper::Map::RemoveCallbacks(Interface* listener) const {      \
    wrapper->Detach(index, listener);                                                  \
  }                                                                                    \
  void DVS_InputActionsWrapper::Map::SetCallbacks(Interface* listener) const {         \
    wrapper->DetachAll(index);                                                         \
    AddCallbacks(listener);                                                            \
  }

// These numbers keep the maps' listeners apart and must stay within the 0 to 2 that Dispose loops
// over; a fourth map would need that bound raised.
DVS_MAP_CALLBACKS(VehicleActions, IVehicleActions, 0, DVS_VEHICLE_ACTIONS)
DVS_MAP_CALLBACKS(CameraActions, ICameraActions, 1, DVS_CAMERA_ACTIONS)
DVS_MAP_CALLBACKS(OptionalActions, IOptionalActions, 2, DVS_OPTIONAL_ACTIONS)
#undef DVS_MAP_CALLBACKS
#undef DVS_CALL

}  // namespace cw
