/*
 * Turns a JSON description of named actions and their control bindings into live objects, and
 * reports input through them as started, performed and canceled events. FromJson checks and parses
 * the text once; enabling a map then matches its binding paths, filtered by the asset's mask and
 * device list, to the controls of the devices present. Evaluation reads those controls, lets the
 * one pushed furthest decide an action's value, and notifies listeners. Resolving has to come
 * before evaluating, because evaluation walks the per-action ranges that resolving builds.
 * Malformed text is reported as an InputSystemError.
 */
#include "engine/input/InputActions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/StringUtil.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

namespace cw {
namespace {

// Strips spaces and tabs, not line breaks. The result is a view into the same characters, so it
// lives no longer than they do.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Splits at separators outside parentheses.
std::vector<std::string_view> SplitTop(std::string_view text, char separator) {
  // The parts are trimmed views into text, and empty ones are dropped: split at ',',
  // "Scale(factor=2),,ScaleVector2(x=1,y=2)" gives two parts, the comma inside the parentheses
  // being skipped at depth 1.
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  // Runs one step past the last character, so the end of the text closes the last part through the
  // same branch as a separator; hence the bounds tests before text[i].
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '(') ++depth;
    if (i < text.size() && text[i] == ')') --depth;
    if (i == text.size() || (text[i] == separator && depth == 0)) {
      const std::string_view part = Trim(text.substr(start, i - start));
      if (!part.empty()) parts.push_back(part);
      start = i + 1;
    }
  }
  return parts;
}

// A parsed "Name(key=value,...)". It holds views, so the text it was parsed from must outlive it;
// a parameter written twice stays in the list twice, and the callers let the later one win.
struct Call {
  std::string_view name;
  std::vector<std::pair<std::string_view, std::string_view>> parameters;
};

// "Name(a=1,b=2)" or "Name".
Call ParseCall(std::string_view text, std::string_view what) {
  Call call;
  const size_t open = text.find('(');
  // Without a parenthesis open is npos and substr takes the whole text, so a bare name goes the
  // same way.
  call.name = Trim(text.substr(0, open));
  if (call.name.empty()) throw InputSystemError(Str("Malformed ", what, " '", text, "'"));
  if (open == std::string_view::npos) return call;
  if (text.back() != ')') throw InputSystemError(Str("Malformed ", what, " '", text, "': no closing parenthesis"));
  // The two taken off the length are the parentheses: "Scale(factor=2)" has 15 characters with '('
  // at 5, leaving the 8 of "factor=2". The check above guarantees a ')' after the '(', so the
  // length cannot wrap below zero; "Scale()" gives no parameters.
  for (std::string_view parameter : SplitTop(text.substr(open + 1, text.size() - open - 2), ',')) {
    const size_t equals = parameter.find('=');
    if (equals == std::string_view::npos) {
      throw InputSystemError(Str("Malformed ", what, " '", text, "': parameter '", parameter, "' has no value"));
    }
    call.parameters.emplace_back(Trim(parameter.substr(0, equals)), Trim(parameter.substr(equals + 1)));
  }
  return call;
}

// A finite float: an overflowing value ("1e39") or "inf"/"nan" would make every reading of
// the control meaningless.
float Number(std::string_view text, std::string_view where) {
  float value = 0.0f;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars does not accept a leading plus sign, so it is stepped over here.
  if (!text.empty() && *first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  // Out of range gets its own message only when the whole text was consumed; "1e39x" falls through
  // to the next check and is reported as not a number.
  if (result.ec == std::errc::result_out_of_range && result.ptr == last) {
    throw InputSystemError(Str("'", text, "' is out of range in '", where, "'"));
  }
  // Requiring ptr to reach the end rejects trailing characters such as "0.5f". Empty text fails
  // here too, as from_chars finds no digits.
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
    throw InputSystemError(Str("'", text, "' is not a number in '", where, "'"));
  }
  return value;
}

// An int parameter (a mode, a behaviour) written as a number: whole, and within an int.
int Whole(std::string_view text, std::string_view where) {
  const float value = Number(text, where);
  constexpr float kIntLimit = 2147483648.0f;  // 2^31, the first float past the largest int
  // Tested before the cast, because converting a float outside the range of int is undefined.
  // "2.0" passes as 2, "1.5" does not.
  if (value != std::trunc(value) || !(value >= -kIntLimit && value < kIntLimit)) {
    throw InputSystemError(Str("'", text, "' is not a whole number in '", where, "'"));
  }
  return static_cast<int>(value);
}

// Runs `parse`; an error it throws also names the binding or action it was parsing.
template <typename Parse>
auto Within(std::string_view where, Parse&& parse) {
  // The result, if there is one, is handed through unchanged. Only InputSystemError is caught and
  // thrown again with the longer text; other exceptions pass as they are.
  try {
    return parse();
  } catch (const InputSystemError& error) {
    throw InputSystemError(Str(error.what(), " (", where, ")"));
  }
}

bool Boolean(std::string_view text, std::string_view where) {
  if (EqualsIgnoreCase(text, "true") || text == "1") return true;
  if (EqualsIgnoreCase(text, "false") || text == "0") return false;
  throw InputSystemError(Str("'", text, "' is not true or false in '", where, "'"));
}

[[noreturn]] void UnknownParameter(std::string_view parameter, std::string_view where) {
  throw InputSystemError(Str("Unknown parameter '", parameter, "' in '", where, "'"));
}

// The outcome of an interactions text. The default press point also serves Button actions that
// name no interaction, since FromJson copies it either way.
struct Interaction {
  bool press = false;
  float pressPoint = 0.5f;
};

// Empty text leaves press false with the default point. When Press is listed more than once, the
// last pressPoint given stands.
Interaction ParseInteractions(std::string_view text) {
  Interaction result;
  for (std::string_view item : SplitTop(text, ',')) {
    const Call call = ParseCall(item, "interaction");
    if (!EqualsIgnoreCase(call.name, "Press")) throw InputSystemError(Str("Unknown interaction '", call.name, "'"));
    result.press = true;
    for (const auto& [key, value] : call.parameters) {
      if (EqualsIgnoreCase(key, "pressPoint")) {
        result.pressPoint = Number(value, item);
      } else if (EqualsIgnoreCase(key, "behavior")) {
        if (Whole(value, item) != 0) throw InputSystemError(Str("Only press behaviour 0 is supported in '", item, "'"));
      } else {
        UnknownParameter(key, item);
      }
    }
  }
  return result;
}

// List order matters: 0.8 through Scale(factor=2) then Clamp gives 1, while Clamp then Scale gives
// 1.6. An empty list returns the value as it came.
Vector2 ApplyAll(const std::vector<InputProcessor>& processors, Vector2 value) {
  for (const InputProcessor& processor : processors) value = processor.Apply(value);
  return value;
}

// Where value lies between a and b, held to 0..1. The ends may run downwards, which Normalize uses
// below its zero point: from 0.5 to 0, the value 0.25 gives 0.5. Equal ends return 0 instead of
// dividing by zero.
float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// Rescales what lies between min and max so the output starts at 0 on leaving the dead zone rather
// than jumping. With 0.125 and 0.925, an input of 0.525 gives 0.4 / 0.8 = 0.5; the sign is kept,
// and beyond max the result is a full 1 or -1.
float Deadzone(float value, float min, float max) {
  const float size = std::fabs(value);
  if (size < min) return 0.0f;
  if (size > max) return value < 0.0f ? -1.0f : 1.0f;
  return (value < 0.0f ? -1.0f : 1.0f) * (size - min) / (max - min);
}

// Indexes into the parts array of EvaluateAction. Axis and vector composites share the numbers 0
// and 1, so a role means something only together with its composite kind. FromJson takes the role
// from the position in its name tables, which must keep this order.
enum PartRole { kNegative = 0, kPositive = 1, kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

}  // namespace

// ---- processors ----

Vector2 InputProcessor::Apply(const Vector2& value) const {
  switch (kind) {
    case Kind::Scale: return value * a;
    case Kind::ScaleVector2: return {value.x * a, value.y * b};
    case Kind::InvertVector2: return {flagX ? -value.x : value.x, flagY ? -value.y : value.y};
    case Kind::Invert: return -value;
    case Kind::Normalize: {
      // Onto 0..1 from min..max; with a zero point between them, onto -1..1 around it.
      const float min = a, max = b;
      float zero = c;
      // A zero point below the range is raised to min, which selects the plain 0..1 mapping two
      // lines down.
      if (zero < min) zero = min;
      // A range this narrow would make the division meaningless, so x becomes min whatever was
      // read.
      if (std::fabs(max - min) < 1e-6f) return {min, value.y};
      if (zero == min) return {InverseLerp(min, max, value.x), value.y};
      if (value.x >= zero) return {InverseLerp(zero, max, value.x), value.y};
      // Below the zero point the distance is measured down towards min and negated: with min 0,
      // max 1 and zero 0.5, a reading of 0.25 becomes -0.5, while 0.75 becomes 0.5 in the branch
      // above.
      return {-InverseLerp(zero, min, value.x), value.y};
    }
    case Kind::StickDeadzone: {
      const float size = value.magnitude();
      // The dead zone works on the length and both axes are scaled alike, so the direction is
      // kept: with the default limits (0.315, 0.42) has length 0.525, which becomes 0.5, giving
      // (0.3, 0.4).
      const float adjusted = Deadzone(size, a, b);
      // Also catches a stick at rest, whose zero length would otherwise be the divisor below.
      if (adjusted == 0.0f) return Vector2::zero;
      return value * (adjusted / size);
    }
    case Kind::Clamp: return {std::clamp(value.x, a, b), value.y};
  }
  return value;
}

// Builds the list that ApplyAll runs, in the order written. Each processor starts with its
// defaults and the parameters then overwrite them, so "Clamp" alone means 0 to 1 and
// "Clamp(max=2)" means 0 to 2. Empty text gives an empty list.
std::vector<InputProcessor> ParseProcessors(std::string_view text) {
  std::vector<InputProcessor> processors;
  for (std::string_view item : SplitTop(text, ',')) {
    const Call call = ParseCall(item, "processor");
    InputProcessor p;
    using K = InputProcessor::Kind;
    if (EqualsIgnoreCase(call.name, "Scale")) {
      p = {K::Scale, 1.0f};
    } else if (EqualsIgnoreCase(call.name, "ScaleVector2")) {
      p = {K::ScaleVector2, 1.0f, 1.0f};
    } else if (EqualsIgnoreCase(call.name, "InvertVector2")) {
      p = {K::InvertVector2};
    } else if (EqualsIgnoreCase(call.name, "Invert")) {
      p = {K::Invert};
    } else if (EqualsIgnoreCase(call.name, "Normalize")) {
      p = {K::Normalize, 0.0f, 1.0f, 0.0f};
    } else if (EqualsIgnoreCase(call.name, "StickDeadzone")) {
      p = {K::StickDeadzone, 0.125f, 0.925f};
    } else if (EqualsIgnoreCase(call.name, "Clamp")) {
      p = {K::Clamp, 0.0f, 1.0f};
    } else {
      throw InputSystemError(Str("Unknown processor '", call.name, "'"));
    }
    for (const auto& [key, value] : call.parameters) {
      // A key counts only for the kinds that know it, so "Scale(min=0)" ends in UnknownParameter
      // instead of silently setting a slot that Scale would read as its factor.
      const bool scale = p.kind == K::Scale && EqualsIgnoreCase(key, "factor");
      const bool vector = p.kind == K::ScaleVector2 && (EqualsIgnoreCase(key, "x") || EqualsIgnoreCase(key, "y"));
      const bool range = (p.kind == K::Normalize || p.kind == K::StickDeadzone || p.kind == K::Clamp) &&
                         (EqualsIgnoreCase(key, "min") || EqualsIgnoreCase(key, "max"));
      if (scale || (vector && EqualsIgnoreCase(key, "x")) || (range && EqualsIgnoreCase(key, "min"))) {
        p.a = Number(value, item);
      } else if ((vector && EqualsIgnoreCase(key, "y")) || (range && EqualsIgnoreCase(key, "max"))) {
        p.b = Number(value, item);
      } else if (p.kind == K::Normalize && EqualsIgnoreCase(key, "zero")) {
        p.c = Number(value, item);
      } else if (p.kind == K::InvertVector2 && EqualsIgnoreCase(key, "invertX")) {
        p.flagX = Boolean(value, item);
      } else if (p.kind == K::InvertVector2 && EqualsIgnoreCase(key, "invertY")) {
        p.flagY = Boolean(value, item);
      } else {
        UnknownParameter(key, item);
      }
    }
    processors.push_back(p);
  }
  return processors;
}

// ---- bindings, contexts, actions ----

InputBinding InputBinding::MaskByGroup(std::string group) {
  // The other fields stay empty, and an empty field of a mask filters nothing, both when bindings
  // are resolved and in FindBinding.
  InputBinding mask;
  mask.groups = std::move(group);
  return mask;
}

// The binding's own groups are a ';' list, while the argument is taken as one name and not split:
// a binding in "Keyboard;Gamepad" is in "gamepad". A binding without groups is in none, so a group
// mask shuts it out.
bool InputBinding::InGroup(std::string_view group) const {
  for (std::string_view own : SplitTop(groups, ';')) {
    if (EqualsIgnoreCase(own, group)) return true;
  }
  return false;
}

float InputActionContext::ReadValueFloat() const { return action ? action->ReadValueFloat() : 0.0f; }
Vector2 InputActionContext::ReadValueVector2() const { return action ? action->ReadValueVector2() : Vector2::zero; }

bool InputAction::enabled() const { return map_ && map_->enabled(); }

// Includes composites and their parts, as a part carries its composite's action. The pointers lead
// into the map's own bindings.
std::vector<const InputBinding*> InputAction::bindings() const {
  std::vector<const InputBinding*> result;
  for (size_t i = 0; i < map_->bindings_.size(); ++i) {
    if (map_->parsed_[i].action == index_) result.push_back(&map_->bindings_[i]);
  }
  return result;
}

void InputAction::Notify(Event<const InputActionContext&>& event, InputActionPhase phase) {
  // Set before the listener check, so the phase follows the input even when nobody listens.
  phase_ = phase;
  if (event.listenerCount() == 0) return;
  const InputActionContext context{this, phase, activeControl_};
  event.Invoke(context);
}

// ---- maps ----

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) {
  // Names match in any case, ids exactly. The first match in file order is returned, which
  // FromJson relies on to detect duplicate names.
  for (InputAction& action : actions_) {
    if (EqualsIgnoreCase(action.name, nameOrId) || action.id == nameOrId) return &action;
  }
  if (throwIfNotFound) {
    throw InputSystemError(Str("Cannot find action '", nameOrId, "' in action map '", name, "'"));
  }
  return nullptr;
}

// The order counts: ResolveBindings gives up without system_, Evaluate does nothing until enabled_
// is set, and the per-action state must be reset before the first evaluation can notify anyone.
// Enabling an enabled map has no effect.
void InputActionMap::Enable() {
  if (enabled_) return;
  system_ = &asset_->inputSystem();
  system_->EnableMap(this);
  enabled_ = true;
  ResolveBindings();
  for (InputAction& action : actions_) {
    action.phase_ = InputActionPhase::Waiting;
    action.pressed_ = false;
    // A control held already reports now only where the action asks to check it.
    action.waitForRelease_ = !action.initialStateCheck;
  }
  Evaluate();
}

void InputActionMap::Disable() {
  if (!enabled_) return;
  // Cancelled while the map still counts as enabled, so listeners hear about the end of a press
  // before the map is taken off the system.
  for (InputAction& action : actions_) Cancel(action);
  if (system_) system_->DisableMap(this);
  enabled_ = false;
}

// Ends an action and leaves it Disabled. Listeners hear canceled only if a press was under way; by
// then the value is already zero, while activeControl_ is cleared afterwards so the context can
// still name the control.
void InputActionMap::Cancel(InputAction& action) {
  const bool underWay = action.pressed_;
  action.pressed_ = false;
  action.waitForRelease_ = false;
  action.value_ = Vector2::zero;
  action.magnitude_ = 0.0f;
  if (underWay) action.Notify(action.canceled, InputActionPhase::Canceled);
  action.activeControl_ = nullptr;
  action.phase_ = InputActionPhase::Disabled;
}

// Drops the ties to the input system without notifying listeners. The resolved entries hold
// control pointers, so they go too, and zeroed ranges leave each action an empty one. With
// enabled_ false, a later Enable looks up a system and resolves again.
void InputActionMap::SystemGone() {
  system_ = nullptr;
  enabled_ = false;
  resolved_.clear();
  std::fill(firstResolved_.begin(), firstResolved_.end(), 0);
  for (InputAction& action : actions_) {
    action.phase_ = InputActionPhase::Disabled;
    action.pressed_ = false;
    action.value_ = Vector2::zero;
    action.magnitude_ = 0.0f;
    action.activeControl_ = nullptr;
  }
}

// Rebuilds resolved_ from the parsed bindings and the devices present, one entry per plain binding
// or composite, grouped by action. The ranges are sized first, so they are valid and empty even
// when there is no system to ask.
void InputActionMap::ResolveBindings() {
  resolved_.clear();
  firstResolved_.assign(actions_.size() + 1, 0);
  if (!system_) return;
  const std::optional<InputBinding>& mask = asset_->bindingMask_;
  // No mask lets all bindings through. Otherwise the path, compared exactly, and the group must
  // both fit, an empty one being ignored.
  const auto passes = [&](const InputBinding& binding) {
    if (!mask) return true;
    if (!mask->path.empty() && mask->path != binding.path) return false;
    return mask->groups.empty() || binding.InGroup(mask->groups);
  };
  // No device list allows all devices; a list that is present but empty allows none.
  const auto allowed = [&](const InputDevice* device) {
    const auto& only = asset_->devices_;
    return !only || std::find(only->begin(), only->end(), device) != only->end();
  };
  // "<Layout>{Usage}/control": every matching control of every device.
  const auto match = [&](const std::string& path) {
    std::vector<const InputControl*> controls;
    if (path.empty()) return controls;
    // The positions are used without checking because CheckPath refused malformed paths during
    // loading: "<Gamepad>/leftStick" gives layout "Gamepad" and control "leftStick". Composites
    // keep a call in their path and are not passed to this.
    const size_t close = path.find('>');
    const std::string_view layout = std::string_view(path).substr(1, close - 1);
    std::string_view rest = std::string_view(path).substr(close + 1);
    std::string_view usage;
    if (!rest.empty() && rest.front() == '{') {
      const size_t end = rest.find('}');
      usage = rest.substr(1, end - 1);
      rest = rest.substr(end + 1);
    }
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    for (InputDevice* device : system_->devices()) {
      if (!allowed(device) || !device->MatchesLayout(layout)) continue;
      if (!usage.empty() && !device->HasUsage(usage)) continue;
      if (const InputControl* control = device->FindControl(rest)) controls.push_back(control);
    }
    return controls;
  };

  for (size_t i = 0; i < bindings_.size(); ++i) {
    const InputBinding& binding = bindings_[i];
    const Parsed& parsed = parsed_[i];
    // Parts are collected with the composite they follow, below. A negative action means the
    // binding drives nothing.
    if (binding.isPartOfComposite || parsed.action < 0) continue;
    Resolved entry;
    entry.action = parsed.action;
    entry.processors = parsed.processors;
    if (binding.isComposite) {
      entry.composite = true;
      entry.compositeKind = parsed.compositeKind;
      entry.minValue = parsed.minValue;
      entry.maxValue = parsed.maxValue;
      entry.mode = parsed.mode;
      // Parts belong to a composite by position alone: the run of part bindings directly after it.
      // The mask is tested on each part and not on the composite, so one with keyboard and gamepad
      // parts shrinks to those that pass, and is dropped when none do.
      for (size_t j = i + 1; j < bindings_.size() && bindings_[j].isPartOfComposite; ++j) {
        if (!passes(bindings_[j])) continue;
        entry.parts.push_back({parsed_[j].role, match(bindings_[j].path), parsed_[j].processors});
      }
      if (entry.parts.empty()) continue;
    } else {
      if (!passes(binding)) continue;
      entry.controls = match(binding.path);
    }
    resolved_.push_back(std::move(entry));
  }
  // Stable, so bindings of one action keep their file order; EvaluateAction then lets the earlier
  // of two equally strong ones win.
  std::stable_sort(resolved_.begin(), resolved_.end(),
                   [](const Resolved& a, const Resolved& b) { return a.action < b.action; });
  size_t at = 0;
  for (size_t a = 0; a <= actions_.size(); ++a) {
    while (at < resolved_.size() && resolved_[at].action < static_cast<int>(a)) ++at;
    // Entries of action a lie from firstResolved_[a] up to firstResolved_[a + 1], which is why
    // there is one element more than actions. With three actions and entries for 0, 0 and 2 this
    // gives 0, 2, 2, 3: action 1 has an empty range.
    firstResolved_[a] = static_cast<int>(at);
  }
}

void InputActionMap::Evaluate() {
  if (!enabled_) return;
  // enabled_ is tested on each round because a listener may disable the map, and the remaining
  // actions must then stay silent.
  for (size_t a = 0; a < actions_.size() && enabled_; ++a) {
    // Taken afresh for each action: a listener that changes the mask or the devices rebuilds
    // resolved_, and pointers from before that would dangle.
    const Resolved* first = resolved_.data() + firstResolved_[a];
    const Resolved* last = resolved_.data() + firstResolved_[a + 1];
    EvaluateAction(actions_[a], first, last);
  }
}

// Finds the strongest entry of the action, stores its value, then turns the change since the last
// call into notifications. first and last are not touched once notifying starts, since a listener
// may rebuild the entries.
void InputActionMap::EvaluateAction(InputAction& action, const Resolved* first, const Resolved* last) {
  float best = 0.0f;
  Vector2 bestValue;
  const InputControl* bestControl = nullptr;
  for (const Resolved* entry = first; entry != last; ++entry) {
    if (!entry->composite) {
      for (const InputControl* control : entry->controls) {
        const float size = control->Magnitude();
        // Strictly greater, so a tie stays with the earlier control and one at rest is not chosen.
        // Controls compete by their own magnitude; the processors shape the value but do not
        // affect which control wins.
        if (size > best) {
          best = size;
          bestValue = ApplyAll(entry->processors, control->Read());
          bestControl = control;
        }
      }
      continue;
    }
    // A composite: each part is as far as its furthest control.
    float parts[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float partBest = 0.0f;
    const InputControl* driver = nullptr;
    for (const Part& part : entry->parts) {
      for (const InputControl* control : part.controls) {
        float size = std::fabs(ApplyAll(part.processors, control->Read()).x);
        // In mode 1 a part of a vector is either on or off: 0.3 counts as 0 and 0.7 as 1.
        if (entry->compositeKind == 2 && entry->mode == 1) size = size >= 0.5f ? 1.0f : 0.0f;
        // The furthest control of a role stands for it; two keys bound to "up" do not add up.
        parts[part.role] = std::max(parts[part.role], size);
        if (size > partBest) {
          partBest = size;
          driver = control;
        }
      }
    }
    float size = 0.0f;
    Vector2 value;
    if (entry->compositeKind == 1) {
      const float difference = std::clamp(parts[kPositive] - parts[kNegative], -1.0f, 1.0f);
      size = std::fabs(difference);
      // Maps the difference from -1..1 onto minValue..maxValue: for 0 to 10, a difference of 0.5
      // gives 10 * 1.5 * 0.5 = 7.5. With both sides fully pressed the size is 0, so the composite
      // is not chosen and the midpoint is not reported from here.
      value.x = entry->minValue + (entry->maxValue - entry->minValue) * (1.0f + difference) * 0.5f;
    } else {
      value = {parts[kRight] - parts[kLeft], parts[kUp] - parts[kDown]};
      // Mode 0 brings diagonals to length 1, so up and right together give about (0.71, 0.71)
      // instead of (1, 1). The other modes keep the vector as summed.
      if (entry->mode == 0) value = value.normalized();
      size = value.magnitude();
    }
    if (size > best) {
      best = size;
      bestValue = ApplyAll(entry->processors, value);
      bestControl = driver;
    }
  }

  const Vector2 previous = action.value_;
  // At rest the processors are skipped, because some turn 0 into something else:
  // Normalize(min=-1,max=1,zero=-1) would make it 0.5.
  action.value_ = best > 0.0f ? ApplyAll(action.processorList_, bestValue) : Vector2::zero;
  action.magnitude_ = best;
  action.activeControl_ = bestControl;

  // The value above is kept current while waiting, but nothing is notified. The call that sees the
  // release just clears the flag, so the next press is the first one reported.
  if (action.waitForRelease_) {
    if (best == 0.0f) action.waitForRelease_ = false;
    return;
  }
  // Checked ahead of the action type, so a Value or PassThrough action with a Press interaction
  // also behaves like a button: one started and one performed per press, whatever the value does
  // while held.
  if (action.press_) {
    if (!action.pressed_ && best >= action.pressPoint_) {
      action.pressed_ = true;
      action.Notify(action.started, InputActionPhase::Started);
      action.Notify(action.performed, InputActionPhase::Performed);
    } else if (action.pressed_ && best <= action.pressPoint_ * 0.75f) {
      action.pressed_ = false;
      action.Notify(action.canceled, InputActionPhase::Canceled);
      action.phase_ = InputActionPhase::Waiting;
    }
    return;
  }
  if (action.type == InputActionType::PassThrough) {
    // Here pressed_ records whether the control was away from rest. Both the change of value and
    // the return to rest are reported as performed; started and canceled do not occur in this
    // branch.
    if (action.value_ != previous || (best > 0.0f) != action.pressed_) {
      action.pressed_ = best > 0.0f;
      action.Notify(action.performed, InputActionPhase::Performed);
    }
    return;
  }
  if (!action.pressed_ && best > 0.0f) {
    action.pressed_ = true;
    action.Notify(action.started, InputActionPhase::Started);
    action.Notify(action.performed, InputActionPhase::Performed);
  } else if (action.pressed_ && best > 0.0f && action.value_ != previous) {
    action.Notify(action.performed, InputActionPhase::Performed);
  } else if (action.pressed_ && best == 0.0f) {
    action.pressed_ = false;
    action.Notify(action.canceled, InputActionPhase::Canceled);
    action.phase_ = InputActionPhase::Waiting;
  }
}

// ---- assets ----

namespace {

using Json = nlohmann::json;

// A missing key and a null both read as empty text, or as an error if required; a value of another
// type is an error either way. A required text may still be empty.
std::string Text(const Json& object, const char* key, std::string_view where, bool required = false) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) {
    if (required) throw InputSystemError(Str(where, " has no '", key, "'"));
    return {};
  }
  if (!found->is_string()) throw InputSystemError(Str("'", key, "' of ", where, " is not a text"));
  return found->get<std::string>();
}

bool Flag(const Json& object, const char* key, std::string_view where) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return false;
  if (!found->is_boolean()) throw InputSystemError(Str("'", key, "' of ", where, " is not true or false"));
  return found->get<bool>();
}

// Returns a reference into object, or to one shared empty list that outlives the call, so callers
// can loop over the result directly. object must stay alive meanwhile.
const Json& List(const Json& object, const char* key, std::string_view where, bool required = false) {
  static const Json empty = Json::array();
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) {
    if (required) throw InputSystemError(Str(where, " has no '", key, "'"));
    return empty;
  }
  if (!found->is_array()) throw InputSystemError(Str("'", key, "' of ", where, " is not a list"));
  return *found;
}

// Needed before the readers above: find on a JSON value that is not an object returns end(), so a
// number in place of an action would look like an object with its keys missing.
void CheckObject(const Json& value, std::string_view where) {
  if (!value.is_object()) throw InputSystemError(Str(where, " is not an object"));
}

// Accepts "<Layout>/control" and "<Layout>{Usage}/control", the forms ResolveBindings takes apart
// without further checks. "<>/x" and "<Gamepad>/" are refused for lacking a layout or a control.
// Empty is allowed and resolves to no controls.
void CheckPath(const std::string& path, std::string_view where) {
  if (path.empty()) return;
  const size_t close = path.find('>');
  bool good = path.front() == '<' && close != std::string::npos && close > 1;
  if (good) {
    std::string_view rest = std::string_view(path).substr(close + 1);
    if (!rest.empty() && rest.front() == '{') {
      const size_t end = rest.find('}');
      good = end != std::string_view::npos;
      if (good) rest = rest.substr(end + 1);
    }
    good = good && rest.size() > 1 && rest.front() == '/';
  }
  if (!good) throw InputSystemError(Str("Malformed control path '", path, "' in ", where));
}

}  // namespace

// Builds the asset in file order: the actions of a map before its bindings, because bindings look
// their action up by name. The first error throws, and the half-built asset is released with its
// unique_ptr.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& error) {
    throw InputSystemError(Str("The action asset is not valid JSON: ", error.what()));
  }
  CheckObject(root, "The action asset");
  std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
  asset->name = Text(root, "name", "The action asset");
  const std::string assetWhere = Str("asset '", asset->name, "'");

  for (const Json& mapJson : List(root, "maps", assetWhere, true)) {
    CheckObject(mapJson, Str("An action map of ", assetWhere));
    InputActionMap& map = asset->maps_.emplace_back();
    // Maps and actions keep pointers to what contains them, taken while the lists are still
    // growing, so those containers must not move their elements.
    map.asset_ = asset.get();
    map.name = Text(mapJson, "name", Str("An action map of ", assetWhere), true);
    map.id = Text(mapJson, "id", map.name);
    const std::string mapWhere = Str("action map '", map.name, "'");
    // The lookup returns the first match, so an earlier map with the same name in another case, or
    // with this name as its id, is found instead of the new one.
    if (asset->maps_.size() > 1 && asset->FindActionMap(map.name) != &map) {
      throw InputSystemError(Str("Two action maps are named '", map.name, "'"));
    }

    for (const Json& actionJson : List(mapJson, "actions", mapWhere)) {
      CheckObject(actionJson, Str("An action of ", mapWhere));
      InputAction& action = map.actions_.emplace_back();
      action.map_ = &map;
      action.index_ = static_cast<int>(map.actions_.size()) - 1;
      action.name = Text(actionJson, "name", Str("An action of ", mapWhere), true);
      const std::string where = Str("action '", map.name, "/", action.name, "'");
      if (map.FindAction(action.name) != &action) throw InputSystemError(Str("Two actions are named ", where));
      action.id = Text(actionJson, "id", where);
      const std::string type = Text(actionJson, "type", where);
      if (type.empty() || EqualsIgnoreCase(type, "Value")) {
        action.type = InputActionType::Value;
      } else if (EqualsIgnoreCase(type, "Button")) {
        action.type = InputActionType::Button;
      } else if (EqualsIgnoreCase(type, "PassThrough")) {
        action.type = InputActionType::PassThrough;
      } else {
        throw InputSystemError(Str("Unknown action type '", type, "' of ", where));
      }
      action.expectedControlType = Text(actionJson, "expectedControlType", where);
      action.processors = Text(actionJson, "processors", where);
      action.interactions = Text(actionJson, "interactions", where);
      action.initialStateCheck = Flag(actionJson, "initialStateCheck", where);
      action.processorList_ = Within(where, [&] { return ParseProcessors(action.processors); });
      const Interaction interaction = Within(where, [&] { return ParseInteractions(action.interactions); });
      // A Button goes by the press point even without an interaction; 0.5 then applies.
      action.press_ = interaction.press || action.type == InputActionType::Button;
      action.pressPoint_ = interaction.pressPoint;
    }

    // These two carry from a composite to the part bindings after it; kind 0 means no composite is
    // open.
    int compositeAction = -1;
    int compositeKind = 0;
    for (const Json& bindingJson : List(mapJson, "bindings", mapWhere)) {
      CheckObject(bindingJson, Str("A binding of ", mapWhere));
      InputBinding& binding = map.bindings_.emplace_back();
      // Grown in step with bindings_: the same index in both lists describes one binding, which
      // the resolving and lookup code depends on.
      InputActionMap::Parsed& parsed = map.parsed_.emplace_back();
      binding.name = Text(bindingJson, "name", mapWhere);
      binding.id = Text(bindingJson, "id", mapWhere);
      binding.path = Text(bindingJson, "path", mapWhere);
      const std::string where = Str("binding '", binding.name.empty() ? binding.path : binding.name, "' of ", mapWhere);
      binding.interactions = Text(bindingJson, "interactions", where);
      binding.processors = Text(bindingJson, "processors", where);
      binding.groups = Text(bindingJson, "groups", where);
      binding.action = Text(bindingJson, "action", where);
      binding.isComposite = Flag(bindingJson, "isComposite", where);
      binding.isPartOfComposite = Flag(bindingJson, "isPartOfComposite", where);
      if (binding.isComposite && binding.isPartOfComposite) {
        throw InputSystemError(Str("The ", where, " is both a composite and a part of one"));
      }
      parsed.processors = Within(where, [&] { return ParseProcessors(binding.processors); });

      InputAction* action = nullptr;
      if (!binding.action.empty()) {
        action = map.FindAction(binding.action);
        if (!action) {
          throw InputSystemError(Str("The ", where, " is for action '", binding.action, "', which the map does not have"));
        }
      }
      if (action) {
        const Interaction interaction = Within(where, [&] { return ParseInteractions(binding.interactions); });
        if (interaction.press) {
          // Press is kept per action, not per binding: set on one binding it applies to the whole
          // action, and with several the last pressPoint read replaces the earlier ones.
          action->press_ = true;
          action->pressPoint_ = interaction.pressPoint;
        }
      }

      if (binding.isPartOfComposite) {
        if (compositeKind == 0) throw InputSystemError(Str("The ", where, " is a part of no composite"));
        CheckPath(binding.path, where);
        // The part follows its composite's action, whatever action its own entry names.
        parsed.action = compositeAction;
        static constexpr const char* kAxisParts[] = {"negative", "positive"};
        static constexpr const char* kVectorParts[] = {"up", "down", "left", "right"};
        const auto roles = compositeKind == 1 ? std::vector<const char*>(std::begin(kAxisParts), std::end(kAxisParts))
                                              : std::vector<const char*>(std::begin(kVectorParts), std::end(kVectorParts));
        parsed.role = -1;
        // The position in the table becomes the role, so "left" gives 2, the value of kLeft.
        for (size_t r = 0; r < roles.size(); ++r) {
          if (EqualsIgnoreCase(binding.name, roles[r])) parsed.role = static_cast<int>(r);
        }
        if (parsed.role < 0) throw InputSystemError(Str("The composite has no part '", binding.name, "' (", where, ")"));
        continue;
      }

      parsed.action = action ? action->index_ : -1;
      if (binding.isComposite) {
        // A composite's path holds a call such as "1DAxis(minValue=0)" instead of a control path,
        // so it is parsed here and skips CheckPath.
        const Call call = ParseCall(binding.path, "composite");
        if (EqualsIgnoreCase(call.name, "1DAxis") || EqualsIgnoreCase(call.name, "Axis")) {
          compositeKind = 1;
        } else if (EqualsIgnoreCase(call.name, "2DVector") || EqualsIgnoreCase(call.name, "Dpad")) {
          compositeKind = 2;
        } else {
          throw InputSystemError(Str("Unknown composite '", call.name, "' (", where, ")"));
        }
        parsed.compositeKind = compositeKind;
        Within(where, [&] {
          for (const auto& [key, value] : call.parameters) {
            if (compositeKind == 1 && EqualsIgnoreCase(key, "minValue")) {
              parsed.minValue = Number(value, binding.path);
            } else if (compositeKind == 1 && EqualsIgnoreCase(key, "maxValue")) {
              parsed.maxValue = Number(value, binding.path);
            } else if (compositeKind == 1 && EqualsIgnoreCase(key, "whichSideWins")) {
              Whole(value, binding.path);  // both sides pressed cancel out either way
            } else if (compositeKind == 2 && EqualsIgnoreCase(key, "mode")) {
              parsed.mode = Whole(value, binding.path);
              if (parsed.mode < 0 || parsed.mode > 2) throw InputSystemError(Str("Unknown mode in '", binding.path, "'"));
            } else {
              UnknownParameter(key, binding.path);
            }
          }
        });
        compositeAction = parsed.action;
      } else {
        // A plain binding closes the composite, so a part listed after it is refused rather than
        // attached to the earlier one.
        compositeKind = 0;
        CheckPath(binding.path, where);
      }
    }
  }

  for (const Json& schemeJson : List(root, "controlSchemes", assetWhere)) {
    CheckObject(schemeJson, Str("A control scheme of ", assetWhere));
    InputControlScheme& scheme = asset->schemes_.emplace_back();
    scheme.name = Text(schemeJson, "name", Str("A control scheme of ", assetWhere), true);
    const std::string where = Str("control scheme '", scheme.name, "'");
    scheme.bindingGroup = Text(schemeJson, "bindingGroup", where);
    for (const Json& deviceJson : List(schemeJson, "devices", where)) {
      CheckObject(deviceJson, Str("A device of ", where));
      scheme.devices.push_back({Text(deviceJson, "devicePath", where, true), Flag(deviceJson, "isOptional", where),
                                Flag(deviceJson, "isOR", where)});
    }
  }
  return asset;
}

InputActionAsset::~InputActionAsset() {
  // The asset goes away: its maps stop quietly, without telling their listeners.
  for (InputActionMap& map : maps_) {
    // The system is told to drop the map first, as it was handed a pointer to it in Enable.
    if (map.enabled_ && map.system_) map.system_->DisableMap(&map);
    map.enabled_ = false;
  }
}

// An asset without a system of its own uses the current one. Enable asks on each start, so a
// change takes effect when a map is next enabled.
InputSystem& InputActionAsset::inputSystem() { return system_ ? *system_ : InputSystem::current(); }

void InputActionAsset::Enable() {
  for (InputActionMap& map : maps_) map.Enable();
}

void InputActionAsset::Disable() {
  for (InputActionMap& map : maps_) map.Disable();
}

bool InputActionAsset::enabled() const {
  return std::any_of(maps_.begin(), maps_.end(), [](const InputActionMap& map) { return map.enabled(); });
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
  bindingMask_ = std::move(mask);
  Reresolve();
}

void InputActionAsset::SetDevices(std::optional<std::vector<InputDevice*>> devices) {
  devices_ = std::move(devices);
  Reresolve();
}

// Disabled maps are passed over, since Enable resolves anyway. Evaluating right away ends a press
// whose control the new mask or device list shuts out, instead of leaving it held.
void InputActionAsset::Reresolve() {
  for (InputActionMap& map : maps_) {
    if (!map.enabled()) continue;
    map.ResolveBindings();
    map.Evaluate();
  }
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) {
  for (InputActionMap& map : maps_) {
    if (EqualsIgnoreCase(map.name, nameOrId) || map.id == nameOrId) return &map;
  }
  if (throwIfNotFound) throw InputSystemError(Str("Cannot find action map '", nameOrId, "' in actions '", name, "'"));
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view path, bool throwIfNotFound) {
  // "Map/Action" first; action names may hold a slash themselves ("Start/Stop Engine").
  if (const size_t slash = path.find('/'); slash != std::string_view::npos) {
    if (InputActionMap* map = FindActionMap(path.substr(0, slash))) {
      if (InputAction* action = map->FindAction(path.substr(slash + 1))) return action;
    }
  }
  for (InputActionMap& map : maps_) {
    if (InputAction* action = map.FindAction(path)) return action;
  }
  if (throwIfNotFound) throw InputSystemError(Str("Cannot find action '", path, "' in actions '", name, "'"));
  return nullptr;
}

// Compares the action's map by address, so an action of a second asset loaded from the same text
// does not count.
bool InputActionAsset::Contains(const InputAction* action) const {
  return action && std::any_of(maps_.begin(), maps_.end(), [action](const InputActionMap& map) {
           return action->actionMap() == &map;
         });
}

// The index runs on across the maps: with three bindings in the first map, the first of the second
// has index 3. Empty mask fields match everything, so an empty mask finds binding 0. action stays
// null when nothing matches, or when the binding found drives no action.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) {
  action = nullptr;
  int index = 0;
  for (InputActionMap& map : maps_) {
    for (size_t i = 0; i < map.bindings_.size(); ++i, ++index) {
      const InputBinding& binding = map.bindings_[i];
      if (!mask.path.empty() && !EqualsIgnoreCase(mask.path, binding.path)) continue;
      if (!mask.groups.empty() && !binding.InGroup(mask.groups)) continue;
      if (!mask.name.empty() && !EqualsIgnoreCase(mask.name, binding.name)) continue;
      if (!mask.action.empty() && !EqualsIgnoreCase(mask.action, binding.action)) continue;
      if (map.parsed_[i].action >= 0) action = &map.actions_[static_cast<size_t>(map.parsed_[i].action)];
      return index;
    }
  }
  return -1;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view schemeName) const {
  for (size_t i = 0; i < schemes_.size(); ++i) {
    if (EqualsIgnoreCase(schemes_[i].name, schemeName)) return static_cast<int>(i);
  }
  return -1;
}

// Map by map in file order. The actions still belong to the asset, so the pointers must not be
// used after it is gone.
std::vector<InputAction*> InputActionAsset::actions() {
  std::vector<InputAction*> all;
  for (InputActionMap& map : maps_) {
    for (InputAction& action : map.actions_) all.push_back(&action);
  }
  return all;
}

}  // namespace cw
