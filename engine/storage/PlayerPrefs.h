#pragma once
// The static face of the progress store that game code uses. It forwards to the store set with
// Use(); with none set it keeps values in memory, so game code runs in tests without a file.

#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace cw {

class PlayerPrefs {
 public:
  // Every write made through PlayerPrefs while a Batch lives is saved in one commit with the
  // others: all of them or none (KeyValueStore::Transaction on the store in use). Commit()
  // returns false when the store refused it; the values then read as before the batch.
  class Batch {
   public:
    Batch() : transaction_(store()) {}
    bool Commit() { return transaction_.Commit(); }

   private:
    KeyValueStore::Transaction transaction_;
  };

  // The store is not owned and must outlive its use; nullptr returns to the memory store.
  static void Use(KeyValueStore* store);
  static KeyValueStore& store();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace cw
