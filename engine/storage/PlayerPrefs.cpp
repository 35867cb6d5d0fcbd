/*
 * Routes static calls to whichever store was set last, so all callers share one process-wide
 * target. The pointer is looked up again on each call, so a switch takes effect from the next one.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/KeyValueStore.h"

namespace cw {
namespace {

// Not owned: clear it with Use(nullptr) before the store it points to is destroyed.
KeyValueStore* current = nullptr;

// Built on first use and kept until exit. Values written here stay here: switching to another
// store copies nothing across.
KeyValueStore& MemoryStore() {
  static KeyValueStore store;
  return store;
}

}  // namespace

void PlayerPrefs::Use(KeyValueStore* store) { current = store; }
KeyValueStore& PlayerPrefs::store() { return current ? *current : MemoryStore(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
void PlayerPrefs::Save() { store().Save(); }

}  // namespace cw
