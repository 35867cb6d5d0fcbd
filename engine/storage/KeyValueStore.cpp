#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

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

// Checks that an open database is ours (or empty) and returns why not.
std::string CheckSchema(sqlite3* db, bool& empty) {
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
  if (version != "1") return Str("it has an unknown layout, version ", version);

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

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { Open(); }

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
  OpenResult result = OpenFile(reason);
  if (result == OpenResult::Ok) return;
  Close();
  cache_.clear();
  if (!existed || result == OpenResult::InUse) {
    Debug::LogError(Str("Progress store ", path_, existed ? " is in use (" : " could not be created (",
                        reason, "); running in memory only, nothing will be saved this run"));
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
  if (OpenFile(freshReason) == OpenResult::Ok) {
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

KeyValueStore::OpenResult KeyValueStore::OpenFile(std::string& reason) {
  // Every failure below leaves db_ open for Close() to release.
  auto fail = [&](int rc) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsLockedOut(rc) ? OpenResult::InUse : OpenResult::Failed;
  };
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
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
    return OpenResult::Failed;
  }
  bool empty = false;
  reason = CheckSchema(db_, empty);
  if (!reason.empty()) return OpenResult::Failed;

  // WAL with synchronous=NORMAL: a commit reaches the log file before the call returns (so it
  // survives the process dying); only a power cut can take the last few commits.
  std::string mode;
  if ((rc = RunOne(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
  if (mode != "wal") {
    Debug::LogWarning(Str("Progress store ", path_, " runs in journal mode ", mode, ", not wal"));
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

  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr))) {
    return fail(rc);
  }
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
  if (rc != SQLITE_DONE) return fail(rc);
  if (skipped > 0) {
    // Left untouched in the file; a later write of the same key replaces them.
    Debug::LogWarning(Str("Progress store ", path_, ": skipped ", skipped,
                          " entries of an unknown type"));
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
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
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(std::string(key), Value{}).first;
  return it->second;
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
  if (!upsert_) return;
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
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  if (rc != SQLITE_DONE) ReportWriteFailure(Str("save \"", key, "\""));
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  if (delete_) {
    // Stepped before the erase: `key` may view the cache's own copy of the key.
    sqlite3_bind_text(delete_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(delete_);
    sqlite3_reset(delete_);
    if (rc != SQLITE_DONE) ReportWriteFailure(Str("delete \"", key, "\""));
  }
  cache_.erase(it);
}

void KeyValueStore::DeleteAll() {
  cache_.clear();
  if (!deleteAll_) return;
  const int rc = sqlite3_step(deleteAll_);
  sqlite3_reset(deleteAll_);
  if (rc != SQLITE_DONE) ReportWriteFailure("clear the store");
}

void KeyValueStore::ReportWriteFailure(std::string_view change) {
  Debug::LogError(Str("Progress store ", path_, ": could not ", change, " (", sqlite3_errmsg(db_),
                      "); the change holds for this run only"));
}

}  // namespace cw
