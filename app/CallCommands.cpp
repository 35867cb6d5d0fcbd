// The automation command that runs a component's public operation, as a scene's event binding
// (a button's click, a trigger's entry) would:
//
//   call Class.Operation [ARG]     on the first active component of that class; ARG a whole number
//
// The operations a script may call are listed here by class, each once; an operation that takes
// an int needs ARG, one that takes none refuses it.

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandWords.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "game/cameras/DVS_Camera.h"
#include "game/controls/mobile/DVS_MobileButtons.h"
#include "game/story/City_Season_Dealers.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw::app {
namespace {

struct Callable {
  std::string_view className;
  std::string_view operation;
  bool takesInt;
  void (*run)(Component& target, int argument);
};

template <class T, void (T::*Method)()>
constexpr Callable Plain(std::string_view operation) {
  return {T::StaticClassName(), operation, false, [](Component& c, int) { (static_cast<T&>(c).*Method)(); }};
}
template <class T, void (T::*Method)(int)>
constexpr Callable WithInt(std::string_view operation) {
  return {T::StaticClassName(), operation, true, [](Component& c, int a) { (static_cast<T&>(c).*Method)(a); }};
}

#define CW_CALLABLE(ClassName, Operation) Plain<ClassName, &ClassName::Operation>(#Operation)
#define CW_CALLABLE_INT(ClassName, Operation) WithInt<ClassName, &ClassName::Operation>(#Operation)

const std::vector<Callable>& Callables() {
  static const std::vector<Callable> table = {
      CW_CALLABLE(DVS_CarControllerV4, StartEngine),
      CW_CALLABLE(DVS_CarControllerV4, StopEngine),
      CW_CALLABLE(DVS_CarControllerV4, ToggleEngine),
      CW_CALLABLE(DVS_CarControllerV4, ShiftGearUp),
      CW_CALLABLE(DVS_CarControllerV4, ShiftGearDown),
      CW_CALLABLE_INT(DVS_CarControllerV4, ShiftToGear),
      CW_CALLABLE(DVS_CarControllerV4, ToggleLeftIndicator),
      CW_CALLABLE(DVS_CarControllerV4, ToggleRightIndicator),
      CW_CALLABLE(DVS_CarControllerV4, ToggleHazardIndicators),
      CW_CALLABLE(DVS_CarControllerV4, RepairVehicle),
      CW_CALLABLE(DVS_Camera, ChangeCamera),
      CW_CALLABLE(DVS_MobileButtons, RefreshControls),
      CW_CALLABLE(City_Season_Dealers, Play_LeftInd),
      CW_CALLABLE(City_Season_Dealers, Play_RightInd),
      CW_CALLABLE(City_Season_Dealers, Play_HazardLight),
      CW_CALLABLE(City_Season_Dealers, HornBump),
  };
  return table;
}

void RegisterCallCommands() {
  ScriptCommands::Register("call", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 1, 2, "call Class.Operation [ARG]", seen)) return false;
    const std::string& path = line.words[1];
    const size_t dot = path.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == path.size()) {
      seen = Str("'", path, "' is not Class.Operation");
      return false;
    }
    const std::string_view className = std::string_view(path).substr(0, dot);
    const std::string_view operation = std::string_view(path).substr(dot + 1);
    const Callable* callable = nullptr;
    for (const Callable& c : Callables()) {
      if (c.className == className && c.operation == operation) callable = &c;
    }
    if (!callable) {
      seen = Str("no operation ", path, " that scripts may call");
      return false;
    }
    int argument = 0;
    const bool given = line.words.size() > 2;
    if (given && !Whole(line.words[2], argument, seen)) return false;
    if (given != callable->takesInt) {
      seen = Str(path, callable->takesInt ? " takes a whole number" : " takes no argument");
      return false;
    }
    if (!context.EnsureStarted()) {
      seen = "the first scene could not be loaded";
      return false;
    }
    Component* target = FirstActiveOfClass(context.game().engine(), className);
    if (!target) {
      seen = Str("no active ", className, " in the scene");
      return false;
    }
    callable->run(*target, argument);
    return true;
  });
}

// The app links its sources whole, so the command is there for every script run.
const bool registeredCallCommands = (RegisterCallCommands(), true);

}  // namespace
}  // namespace cw::app
