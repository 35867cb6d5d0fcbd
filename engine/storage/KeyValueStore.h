#pragma once
// The on-device progress store: int, float and string values under string keys, kept in
// one SQLite file. Reads come from an in-memory copy; every write is committed before it
// returns, so killing the process right after a write loses nothing. Writes that belong
// together go through a Transaction and reach the file together or not at all.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

  // How long a write waits for another program (a second instance of the game) that holds
  // the file's write lock before it gives up.
  static constexpr std::chrono::milliseconds kDefaultBusyWait{2000};

  // A store that lives in memory only (nothing is saved).
  KeyValueStore();
  // Opens the store file at `path`, creating its folder if needed. A file that SQLite finds
  // damaged (not a database, corrupt, or not laid out as a store) is moved aside and a fresh
  // store starts. A file that cannot be opened for another reason (permissions, a read-only
  // folder, a layout newer than this build's) is left untouched: it is opened read-only when
  // SQLite can read it, else the store runs in memory only. Each case logs one error line;
  // opening never throws.
  explicit KeyValueStore(std::string path, std::chrono::milliseconds busyWait = kDefaultBusyWait);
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

  // Writes made while a Transaction is open reach the file in one commit. Reads see them at
  // once. Commit() returns false when the file refused the commit: the file keeps none of
  // them and neither does the cache, which reads as before the transaction. A store that
  // saves nothing (memory only, read-only) keeps them for the run and returns true. A
  // transaction that ends without Commit() is rolled back the same way. One opened while
  // another is open joins it, and the outer one commits.
  class Transaction {
   public:
    explicit Transaction(KeyValueStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Commit();

   private:
    KeyValueStore* store_;
    bool outermost_;
    bool done_ = false;
  };

  // Points of a write where the fault hook is called; tests stop the process or fail the
  // step there. BeforeWrite comes before each change's statement (a key saved or deleted,
  // the store cleared); BeforeCommit and AfterCommit surround a transaction's commit.
  enum class WritePoint { BeforeWrite, BeforeCommit, AfterCommit };
  // Returns SQLITE_OK to go on, or an SQLite result code that the step then fails with.
  using FaultHook = std::function<int(WritePoint)>;
  void SetFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

  // True while values are written to a file; false for a memory-only or read-only store.
  bool persistent() const { return db_ != nullptr && !readOnly_; }
  // True when the file was opened for reading only: its values show, writes hold for the run.
  bool readOnly() const { return readOnly_; }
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

  // Damaged: SQLite says it is not a database or is corrupt, or it is not laid out as a
  // store. Newer: a later build's layout. Unavailable: anything else (permissions, a
  // read-only folder, locked beyond the busy wait).
  enum class OpenResult { Ok, Damaged, Newer, Unavailable };
  enum class OpenMode { ReadWrite, ReadOnly, Immutable };

  // The cache entry a transaction replaced, to put back when it rolls back.
  struct Undo {
    std::string key;
    std::optional<Value> previous;
  };

  void Open();
  OpenResult OpenFile(OpenMode mode, std::string& reason);
  bool OpenReadOnly();
  int Load();
  bool MoveAside(std::string& aside, std::string& error);
  void Close();
  const Value* Find(std::string_view key, ValueType type) const;
  Value& Slot(std::string_view key);
  void Remember(std::string_view key);
  void Write(std::string_view key, const Value& value);
  void Run(sqlite3_stmt* statement, std::string_view key, std::string_view change);
  int Step(sqlite3_stmt* statement);
  int Exec(const char* sql);
  int Fault(WritePoint point);
  std::string ErrorText(int rc) const;
  void Begin();
  bool CommitOutermost();
  void RollBack();

  std::string path_;
  std::chrono::milliseconds busyWait_{kDefaultBusyWait};
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  // Open transactions (nested ones join the outermost), what they replaced in the cache,
  // and the first failure of the open one's statements (it then commits nothing).
  int transactionDepth_ = 0;
  std::vector<Undo> undo_;
  int transactionError_ = 0;
  FaultHook faultHook_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace cw
