#pragma once
// Store helpers for the stateless customization API: booleans as integers 1/0, 64-bit
// integers as two halves, and typed arrays as one Base64 string. The array block is a type
// byte and then each element's components as 4-byte little-endian values.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace cw {

class DVS_PreferenceArrays {
 public:
  enum class ArrayType : uint8_t { Float = 0, Int32 = 1, Bool = 2, String = 3, Vector2 = 4, Vector3 = 5, Quaternion = 6, Color = 7 };

  // A stored array that does not decode is copied here, beside its key, before it is read
  // as empty, so the next save under the key loses nothing for good.
  static std::string BrokenKey(std::string_view key) { return std::string(key) + ".broken"; }

  static bool SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key);
  static bool GetBool(std::string_view key, bool defaultValue);
  static bool SetLong(std::string_view key, int64_t value);
  static int64_t GetLong(std::string_view key, int64_t defaultValue);

  static bool SetFloatArray(std::string_view key, std::span<const float> values);
  // Empty when the key is missing or its text is no Float array (with one error line).
  static std::vector<float> GetFloatArray(std::string_view key);
  static bool SetIntArray(std::string_view key, std::span<const int32_t> values);
  static std::vector<int32_t> GetIntArray(std::string_view key);
  static bool SetColor(std::string_view key, const Color& color);
  // The first four floats of the key's array; (0, 0, 0, 0) when fewer were read.
  static Color GetColor(std::string_view key);

  // The codec itself, without the store (the fuzz harness drives it).
  static std::string Encode(ArrayType type, std::span<const uint32_t> words);
  enum class DecodeError { None, BadBase64, Corrupt, WrongType };
  // The 4-byte words of an array of `type` with `components` per element.
  static DecodeError Decode(std::string_view text, ArrayType type, int components, std::vector<uint32_t>& words);
  static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
  static std::string Base64Encode(std::span<const uint8_t> bytes);
  static std::string_view TypeName(ArrayType type);

 private:
  static bool Store(std::string_view key, const std::string& text);
  static bool Read(std::string_view key, ArrayType type, int components, std::vector<uint32_t>& words);
};

}  // namespace cw
