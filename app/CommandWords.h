#pragma once
// Reading the words of an automation command: argument counts, numbers, flags and object
// names. Each returns false with what was wrong in `seen`, for the runner to print.

#include <string>

#include "app/ScriptRunner.h"

#include <string_view>

namespace cw {
class Component;
class Engine;
class GameObject;
}

namespace cw::app {

// Between `least` and `most` words after the command; otherwise `seen` gives the usage.
bool Arguments(const ScriptLine& line, size_t least, size_t most, const char* usage, std::string& seen);
// Exactly `count` words after the command.
inline bool Arguments(const ScriptLine& line, size_t count, const char* usage, std::string& seen) {
  return Arguments(line, count, count, usage, seen);
}

bool Number(const std::string& text, double& out, std::string& seen);
bool Whole(const std::string& text, int& out, std::string& seen);
bool Flag(const std::string& text, bool& out, std::string& seen);
// The first active object of that name in the active scene or among the persistent objects,
// in hierarchy order, else the first inactive one.
GameObject* Named(ScriptContext& context, const std::string& name, std::string& seen);
// The first active, enabled component of the class in hierarchy order; null when none is.
Component* FirstActiveOfClass(Engine& engine, std::string_view className);

}  // namespace cw::app
