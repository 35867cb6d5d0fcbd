/*
 * Turns the words of a script line into counts, numbers, flags and objects for the command
 * handlers. A parser must use up the whole word, so "12x" is refused. Handlers chain these calls
 * with || and stop at the first failure, whose reason is then in `seen`.
 */
#include "app/CommandWords.h"

#include <charconv>

#include "app/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"

namespace cw::app {

bool Arguments(const ScriptLine& line, size_t least, size_t most, const char* usage, std::string& seen) {
  // The first word is the command itself: "wait 2" has two words and one argument. A line needs at
  // least that word, or the unsigned subtraction would wrap round.
  const size_t count = line.words.size() - 1;
  if (count >= least && count <= most) return true;
  seen = Str("usage: ", usage);
  return false;
}

bool Number(const std::string& text, double& out, std::string& seen) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc() && end == text.data() + text.size()) return true;
  seen = Str("'", text, "' is not a number");
  return false;
}

bool Whole(const std::string& text, int& out, std::string& seen) {
  // "2.5" stops at the dot and a number too big for an int sets ec; both are refused.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc() && end == text.data() + text.size()) return true;
  seen = Str("'", text, "' is not a whole number");
  return false;
}

bool Flag(const std::string& text, bool& out, std::string& seen) {
  if (text == "true" || text == "false") {
    out = text == "true";
    return true;
  }
  seen = Str("'", text, "' is not true or false");
  return false;
}

Component* FirstActiveOfClass(Engine& engine, std::string_view className) {
  Component* found = nullptr;
  engine.ForEachObject([&](GameObject& object) {
    // Once something is found, the remaining objects are still visited, but their components are
    // skipped.
    for (size_t i = 0; i < object.componentCount() && !found; ++i) {
      Component* component = object.componentAt(i);
      if (component->className() == className && component->isActiveAndEnabled()) found = component;
    }
  });
  return found;
}

GameObject* Named(ScriptContext& context, const std::string& name, std::string& seen) {
  // The first active object of that name, else the first inactive one: scenes hold one
  // object of a name per level or route, and only the one switched on is meant.
  Engine& engine = context.game().engine();
  GameObject* object = engine.FindByName(name, false);
  if (!object) object = engine.FindByName(name, true);
  if (!object) seen = Str("no object named '", name, "'");
  return object;
}

}  // namespace cw::app
