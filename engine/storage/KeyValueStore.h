#pragma once
// The on-device progress store: int, float and string values under string keys, kept in
// one SQLite file. Reads come from an in-memory copy; every write is committed before it
// returns, so killing the process right after a write loses nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace cw {

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "progress.db";

  // $XDG_DATA_HOME/cobbleway, else $HOME/.local/share/cobbleway.
  static std::string DefaultDataDirectory();
  // DefaultDataDirectory() + "/" + kFileName.
  static std::string DefaultPath();

  // A store that lives in memory only (nothing is saved).
  KeyValueStore();
  // Opens the store file at `path`, creating its folder if needed. A file that cannot be
  // read is moved aside and a fresh store starts; if no file can be written at all the store
  // runs in memory only. Either case logs one error line; opening never throws.
  explicit KeyValueStore(std::string path);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A value stored under another type reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every write is already committed when it returns; kept for callers that ask for it.
  void Save() {}

  // True while values are written to a file; false for a memory-only store.
  bool persistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  size_t count() const { return cache_.size(); }

 private:
  enum class ValueType : uint8_t { Int = 1, Float = 2, String = 3 };

  struct Value {
    ValueType type = ValueType::Int;
    int32_t intValue = 0;
    float floatValue = 0.f;
    std::string text;
  };

  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  enum class OpenResult { Ok, InUse, Failed };

  void Open();
  OpenResult OpenFile(std::string& reason);
  bool MoveAside(std::string& aside, std::string& error);
  void Close();
  const Value* Find(std::string_view key, ValueType type) const;
  Value& Slot(std::string_view key);
  void Write(std::string_view key, const Value& value);
  void ReportWriteFailure(std::string_view change);

  std::string path_;
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace cw
