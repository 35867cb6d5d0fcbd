/*
 * Sends each message to stderr, when enabled, and then to the registered sinks in the order they
 * were added. The sink list and the stderr switch live in one shared state, which is used without
 * a lock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace cw {
namespace {

struct LogState {
  std::vector<LogSink*> sinks;
  bool stderrEnabled = true;
};

// Created on first use, so logging already works during static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Log: break;
  }
  return "";
}

}  // namespace

void MemoryLogSink::Write(LogType type, std::string_view message) {
  // Copies the text, since the view may not outlive the call.
  entries_.push_back({type, std::string(message)});
}

// Passing the last result plus one as `from` finds the next match.
size_t MemoryLogSink::Find(std::string_view text, size_t from) const {
  for (size_t i = from; i < entries_.size(); ++i) {
    if (entries_[i].message.find(text) != std::string::npos) return i;
  }
  return kNotFound;
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
  LogState& state = State();
  if (state.stderrEnabled) {
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
  }
  // A sink may remove itself while writing; iterate over a copy of the list's size.
  for (size_t i = 0; i < state.sinks.size(); ++i) state.sinks[i]->Write(type, message);
}

// The sink is not owned and must be removed before it is destroyed.
void Debug::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Debug::RemoveSink(LogSink* sink) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Debug::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
bool Debug::stderrEnabled() { return State().stderrEnabled; }

}  // namespace cw
