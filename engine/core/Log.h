#pragma once
// The engine log: three levels, exact message texts, any number of sinks.
// stderr is a sink by default; tests add a MemoryLogSink to read what was written.

#include <string>
#include <string_view>
#include <vector>

namespace cw {

enum class LogType { Log, Warning, Error };

struct LogEntry {
  LogType type;
  std::string message;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogType type, std::string_view message) = 0;
};

// Keeps every entry in memory, in order.
class MemoryLogSink final : public LogSink {
 public:
  void Write(LogType type, std::string_view message) override;
  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(std::string_view text, size_t from = 0) const { return Find(text, from) != kNotFound; }
  // The index of the first entry at or after `from` that contains `text`, else kNotFound.
  static constexpr size_t kNotFound = static_cast<size_t>(-1);
  size_t Find(std::string_view text, size_t from = 0) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogType type, std::string_view message);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // stderr output is on by default; tests and quiet runs may turn it off.
  static void SetStderrEnabled(bool enabled);
  static bool stderrEnabled();
};

// Adds a memory sink for the lifetime of the scope.
class ScopedLogCapture {
 public:
  ScopedLogCapture() { Debug::AddSink(&sink_); }
  ~ScopedLogCapture() { Debug::RemoveSink(&sink_); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  const MemoryLogSink& sink() const { return sink_; }
  MemoryLogSink& sink() { return sink_; }
  bool Contains(std::string_view text) const { return sink_.Contains(text); }

 private:
  MemoryLogSink sink_;
};

}  // namespace cw
