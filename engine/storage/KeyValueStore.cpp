#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Runs one statement and keeps the text of its first result column, if any.
int RunOne(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW && firstColumn) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool IsLockedOut(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// What SQLite calls damage: the file is no database, or its pages do not hold together.
bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// A URI that opens `path` as immutable: read as it is, without locks or a log.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      uri += Str('%', "0123456789ABCDEF"[(c >> 4) & 0xf], "0123456789ABCDEF"[c & 0xf]);
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// sqlite3_bind_text binds NULL for a null pointer; an empty view may carry one.
const char* TextData(std::string_view text) { return text.data() ? text.data() : ""; }

bool PathExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// Checks that an open database is ours (or empty) and returns why not; `newer` tells a later
// build's layout from a file that is not laid out as a store at all.
std::string CheckSchema(sqlite3* db, bool& empty, bool& newer) {
  std::string objects;
  if (int rc = RunOne(db, "SELECT count(*) FROM sqlite_master", &objects); rc != SQLITE_OK) {
    return sqlite3_errmsg(db);
  }
  std::string version;
  if (int rc = RunOne(db, "PRAGMA user_version", &version); rc != SQLITE_OK) {
    return sqlite3_errmsg(db);
  }
  empty = objects == "0";
  if (empty) return {};
  if (version != "1") {
    newer = std::atoll(version.c_str()) > 1;
    return Str(newer ? "it has a newer layout, version " : "it has an unknown layout, version ", version);
  }

  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr) != SQLITE_OK) {
    return sqlite3_errmsg(db);
  }
  // Columns as created by OpenFile: name, declared type, not-null, primary-key position.
  struct Column {
    std::string_view name, type;
    int notNull, primaryKey;
  };
  static constexpr Column kColumns[] = {
      {"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "", 0, 0}};
  size_t count = 0;
  bool matches = true;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    auto text = [&](int column) {
      const unsigned char* value = sqlite3_column_text(statement, column);
      return std::string_view(value ? reinterpret_cast<const char*>(value) : "");
    };
    if (count < std::size(kColumns)) {
      const Column& expected = kColumns[count];
      matches = matches && text(1) == expected.name && text(2) == expected.type &&
                sqlite3_column_int(statement, 3) == expected.notNull &&
                sqlite3_column_int(statement, 5) == expected.primaryKey;
    }
    ++count;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
  if (count == 0) return "it has no prefs table";
  if (count != std::size(kColumns) || !matches) return "its prefs table has unknown columns";
  return {};
}

}  // namespace

std::string KeyValueStore::DefaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative XDG paths are invalid and must be ignored.
  if (xdg && xdg[0] == '/') return Str(xdg, "/cobbleway");
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = getpwuid(getuid());
    home = user && user->pw_dir ? user->pw_dir : ".";
  }
  return Str(home, "/.local/share/cobbleway");
}

std::string KeyValueStore::DefaultPath() { return Str(DefaultDataDirectory(), "/", kFileName); }

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(std::string path, std::chrono::milliseconds busyWait)
    : path_(std::move(path)), busyWait_(busyWait) {
  Open();
}

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::Open() {
  const fs::path file(path_);
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      Debug::LogError(Str("Progress store ", path_, ": could not create its folder (", ec.message(),
                          "); running in memory only, nothing will be saved this run"));
      return;
    }
  }
  const bool existed = PathExists(path_);
  std::string reason;
  const OpenResult result = OpenFile(OpenMode::ReadWrite, reason);
  if (result == OpenResult::Ok) {
    if (readOnly_) {
      Debug::LogError(Str("Progress store ", path_, " can be read but not written (the file is "
                          "read-only); showing its progress, nothing will be saved this run"));
    }
    return;
  }
  Close();
  cache_.clear();
  if (!existed) {
    Debug::LogError(Str("Progress store ", path_, " could not be created (", reason,
                        "); running in memory only, nothing will be saved this run"));
    return;
  }
  if (result == OpenResult::Newer) {
    Debug::LogError(Str("Progress store ", path_, " was written by a newer build (", reason,
                        "); left it untouched, running in memory only, nothing will be saved "
                        "this run"));
    return;
  }
  if (result == OpenResult::Unavailable) {
    // Nothing says the file is damaged: it stays exactly as it is, shown if SQLite can read it.
    if (OpenReadOnly()) {
      Debug::LogError(Str("Progress store ", path_, " could not be opened for writing (", reason,
                          "); showing its progress read-only, nothing will be saved this run"));
      return;
    }
    Debug::LogError(Str("Progress store ", path_, " could not be opened (", reason,
                        "); left it untouched, running in memory only, nothing will be saved "
                        "this run"));
    return;
  }

  std::string aside, moveError;
  if (!MoveAside(aside, moveError)) {
    Debug::LogError(Str("Progress store ", path_, " could not be read (", reason,
                        ") nor moved aside (", moveError,
                        "); running in memory only, nothing will be saved this run"));
    return;
  }
  std::string freshReason;
  if (OpenFile(OpenMode::ReadWrite, freshReason) == OpenResult::Ok && !readOnly_) {
    Debug::LogError(Str("Progress store ", path_, " could not be read (", reason, "); moved it to ",
                        aside, " and started a fresh store"));
    return;
  }
  Close();
  cache_.clear();
  Debug::LogError(Str("Progress store ", path_, " could not be read (", reason, "); moved it to ",
                      aside, ", but a fresh store could not be created (", freshReason,
                      "); running in memory only, nothing will be saved this run"));
}

bool KeyValueStore::OpenReadOnly() {
  std::string ignored;
  if (OpenFile(OpenMode::ReadOnly, ignored) == OpenResult::Ok) return true;
  Close();
  cache_.clear();
  // With no log beside it the main file holds every commit and can be read as it is, without
  // the lock files that a read-only folder cannot take.
  if (PathExists(path_ + "-wal")) return false;
  if (OpenFile(OpenMode::Immutable, ignored) == OpenResult::Ok) return true;
  Close();
  cache_.clear();
  return false;
}

KeyValueStore::OpenResult KeyValueStore::OpenFile(OpenMode mode, std::string& reason) {
  // Every failure below leaves db_ open for Close() to release.
  auto fail = [&](int rc) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // "unable to open database file" says little without the system's word for it.
    if (const int error = db_ ? sqlite3_system_errno(db_) : 0; error != 0) {
      reason = Str(reason, ": ", std::strerror(error));
    }
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  };
  const std::string name = mode == OpenMode::Immutable ? ImmutableUri(path_) : path_;
  const int flags = mode == OpenMode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY
                                                 : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Another instance of the game may hold the write lock for a moment; wait for it.
  sqlite3_busy_timeout(db_, static_cast<int>(busyWait_.count()));
  // Until the file has passed the checks, closing must not checkpoint a log into it (and
  // delete the log): a file that fails is moved aside exactly as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string check;
  if ((rc = RunOne(db_, "PRAGMA quick_check(1)", &check)) != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    // The report runs over several lines under a "*** in database main ***" heading.
    const size_t heading = check.find("***\n");
    if (heading != std::string::npos) check.erase(0, heading + 4);
    for (char& c : check) c = c == '\n' ? ' ' : c;
    reason = Str("it failed its integrity check: ", check);
    return OpenResult::Damaged;
  }
  bool empty = false, newer = false;
  reason = CheckSchema(db_, empty, newer);
  if (!reason.empty()) return newer ? OpenResult::Newer : OpenResult::Damaged;

  // SQLite opens a file it may not write read-only, even when asked for writing.
  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  if (readOnly_) {
    if (!empty && (rc = Load()) != SQLITE_OK) return fail(rc);
    return OpenResult::Ok;
  }

  // WAL with synchronous=NORMAL: a commit reaches the log file before the call returns (so it
  // survives the process dying); only a power cut can take the last few commits.
  std::string journal;
  if ((rc = RunOne(db_, "PRAGMA journal_mode=WAL", &journal)) != SQLITE_OK) return fail(rc);
  if (journal != "wal") {
    Debug::LogWarning(Str("Progress store ", path_, " runs in journal mode ", journal, ", not wal"));
  }
  if ((rc = RunOne(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);

  if (empty) {
    // CheckSchema expects exactly this table and version.
    const char* create =
        "BEGIN;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "PRAGMA user_version = 1;"
        "COMMIT;";
    if ((rc = sqlite3_exec(db_, create, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  }

  const char* upsert =
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  if ((rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) ||
      (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1,
                               SQLITE_PREPARE_PERSISTENT, &delete_, nullptr)) ||
      (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT,
                               &deleteAll_, nullptr))) {
    return fail(rc);
  }

  if ((rc = Load()) != SQLITE_OK) return fail(rc);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

int KeyValueStore::Load() {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) return rc;
  size_t skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string_view key(keyText ? keyText : "", sqlite3_column_bytes(select, 0));
    const int storage = sqlite3_column_type(select, 2);
    const int type = sqlite3_column_int(select, 1);
    Value value;
    value.type = static_cast<ValueType>(type >= 1 && type <= 3 ? type : 0);
    bool valid = true;
    switch (value.type) {
      case ValueType::Int: {
        const sqlite3_int64 number = sqlite3_column_int64(select, 2);
        valid = storage == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max();
        value.intValue = static_cast<int32_t>(number);
        break;
      }
      case ValueType::Float:
        // SQLite stores NaN as NULL.
        valid = storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL;
        value.floatValue = storage == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(select, 2));
        break;
      case ValueType::String: {
        valid = storage == SQLITE_TEXT;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        value.text.assign(text ? text : "", sqlite3_column_bytes(select, 2));
        break;
      }
      default: valid = false;
    }
    if (valid) {
      cache_.insert_or_assign(std::string(key), std::move(value));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return rc;
  if (skipped > 0) {
    // Left untouched in the file; a later write of the same key replaces them.
    Debug::LogWarning(Str("Progress store ", path_, ": skipped ", skipped,
                          " entries of an unknown type"));
  }
  return SQLITE_OK;
}

bool KeyValueStore::MoveAside(std::string& aside, std::string& error) {
  const std::string base = Str(path_, ".broken-", LocalTimestamp());
  aside = base;
  for (int n = 1; PathExists(aside) || PathExists(aside + "-wal"); ++n) aside = Str(base, "-", n);

  std::error_code ec;
  fs::rename(path_, aside, ec);
  // A leftover log beside a fresh file would be replayed into it, so companions move too.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (ec) break;
    const std::string companion = path_ + suffix;
    if (PathExists(companion)) fs::rename(companion, aside + suffix, ec);
  }
  if (ec) error = ec.message();
  return !ec;
}

void KeyValueStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  readOnly_ = false;
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key, ValueType type) const {
  auto it = cache_.find(key);
  return it != cache_.end() && it->second.type == type ? &it->second : nullptr;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(key, ValueType::Int);
  return value ? value->intValue : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Find(key, ValueType::Float);
  return value ? value->floatValue : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key, ValueType::String);
  return value ? value->text : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

KeyValueStore::Value& KeyValueStore::Slot(std::string_view key) {
  Remember(key);
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(std::string(key), Value{}).first;
  return it->second;
}

void KeyValueStore::Remember(std::string_view key) {
  if (transactionDepth_ == 0) return;
  for (const Undo& undo : undo_) {
    if (undo.key == key) return;
  }
  auto it = cache_.find(key);
  undo_.push_back({std::string(key), it != cache_.end() ? std::optional<Value>(it->second) : std::nullopt});
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Value& slot = Slot(key);
  slot.type = ValueType::Int;
  slot.intValue = value;
  slot.text.clear();
  Write(key, slot);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  Value& slot = Slot(key);
  slot.type = ValueType::Float;
  slot.floatValue = value;
  slot.text.clear();
  Write(key, slot);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Value& slot = Slot(key);
  slot.type = ValueType::String;
  slot.text.assign(value);
  Write(key, slot);
}

void KeyValueStore::Write(std::string_view key, const Value& value) {
  if (!upsert_) {
    Run(nullptr, key, "save");
    return;
  }
  sqlite3_bind_text(upsert_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(value.type));
  switch (value.type) {
    case ValueType::Int: sqlite3_bind_int(upsert_, 3, value.intValue); break;
    case ValueType::Float: sqlite3_bind_double(upsert_, 3, value.floatValue); break;
    case ValueType::String:
      sqlite3_bind_text(upsert_, 3, value.text.c_str(), static_cast<int>(value.text.size()),
                        SQLITE_STATIC);
      break;
  }
  Run(upsert_, key, "save");
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  Remember(key);
  // Run before the erase: `key` may view the cache's own copy of the key.
  if (delete_) sqlite3_bind_text(delete_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
  Run(delete_, key, "delete");
  cache_.erase(it);
}

void KeyValueStore::DeleteAll() {
  for (const auto& [key, value] : cache_) Remember(key);
  cache_.clear();
  Run(deleteAll_, {}, "clear the store");
}

// Runs one change's statement (none for a store that saves nothing). Outside a transaction a
// failure is logged and the change holds for the run; inside one the first failure is kept
// for the commit, which then saves nothing, and later statements are not run.
void KeyValueStore::Run(sqlite3_stmt* statement, std::string_view key, std::string_view change) {
  if (!statement && !readOnly_) return;
  if (transactionDepth_ > 0 && (readOnly_ || transactionError_ != SQLITE_OK)) return;
  int rc = readOnly_ ? SQLITE_READONLY : Fault(WritePoint::BeforeWrite);
  if (rc == SQLITE_OK) {
    rc = Step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) return;
  }
  if (transactionDepth_ > 0) {
    transactionError_ = rc;
    return;
  }
  const std::string what = key.data() ? Str(change, " \"", key, "\"") : std::string(change);
  Debug::LogError(Str("Progress store ", path_, ": could not ", what, " (", ErrorText(rc),
                      "); the change holds for this run only"));
}

// Steps a statement, trying again while another connection holds the lock, up to the busy
// wait. SQLite's busy handler waits for a lock; a stale snapshot it returns at once.
int KeyValueStore::Step(sqlite3_stmt* statement) {
  const auto deadline = std::chrono::steady_clock::now() + busyWait_;
  int rc;
  while (IsLockedOut(rc = sqlite3_step(statement)) && std::chrono::steady_clock::now() < deadline) {
    sqlite3_reset(statement);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return rc;
}

int KeyValueStore::Exec(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = Step(statement);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int KeyValueStore::Fault(WritePoint point) { return faultHook_ ? faultHook_(point) : SQLITE_OK; }

std::string KeyValueStore::ErrorText(int rc) const {
  if (rc == SQLITE_READONLY && readOnly_) return "the store is open read-only";
  // A code the fault hook made up has no message of its own on the connection.
  if (db_ && sqlite3_extended_errcode(db_) == rc) return sqlite3_errmsg(db_);
  return sqlite3_errstr(rc);
}

// ---------------------------------------------------------------- transactions

KeyValueStore::Transaction::Transaction(KeyValueStore& store)
    : store_(&store), outermost_(store.transactionDepth_ == 0) {
  if (outermost_) store.Begin();
  ++store.transactionDepth_;
}

KeyValueStore::Transaction::~Transaction() {
  if (done_) return;
  --store_->transactionDepth_;
  if (outermost_) {
    store_->RollBack();
  } else if (store_->transactionError_ == SQLITE_OK) {
    // A part abandoned makes the whole abandoned.
    store_->transactionError_ = SQLITE_ABORT;
  }
}

bool KeyValueStore::Transaction::Commit() {
  if (done_) return false;
  done_ = true;
  --store_->transactionDepth_;
  return outermost_ ? store_->CommitOutermost() : true;
}

void KeyValueStore::Begin() {
  undo_.clear();
  transactionError_ = SQLITE_OK;
  // IMMEDIATE takes the write lock now, waiting for another instance as a single write does,
  // so the statements and the commit that follow cannot be refused for the lock.
  if (upsert_) transactionError_ = Exec("BEGIN IMMEDIATE");
}

bool KeyValueStore::CommitOutermost() {
  if (!upsert_) {
    if (readOnly_ && !undo_.empty()) {
      Debug::LogError(Str("Progress store ", path_, ": could not save ", undo_.size(),
                          " changes (the store is open read-only); they hold for this run only"));
    }
    undo_.clear();
    return true;
  }
  int rc = transactionError_;
  if (rc == SQLITE_OK) rc = Fault(WritePoint::BeforeCommit);
  if (rc == SQLITE_OK) rc = Exec("COMMIT");
  if (rc == SQLITE_OK) {
    undo_.clear();
    Fault(WritePoint::AfterCommit);
    return true;
  }
  std::string keys;
  for (const Undo& undo : undo_) keys += Str(keys.empty() ? "\"" : ", \"", undo.key, "\"");
  Debug::LogError(Str("Progress store ", path_, ": could not save ", keys.empty() ? "a transaction" : keys,
                      " together (", ErrorText(rc), "); none of these changes is kept"));
  RollBack();
  return false;
}

void KeyValueStore::RollBack() {
  if (db_ && !readOnly_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo) {
    if (undo->previous) {
      cache_.insert_or_assign(undo->key, std::move(*undo->previous));
    } else {
      cache_.erase(undo->key);
    }
  }
  undo_.clear();
  transactionError_ = SQLITE_OK;
}

}  // namespace cw
