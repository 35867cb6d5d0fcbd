/*
 * Turns typed arrays into text for PlayerPrefs and back. On the way in, each value becomes a
 * 32-bit word, Encode puts the type byte and the words into a block, and Store writes its Base64
 * text; on the way out, Read fetches the text, Decode checks and unpacks it, and the getter casts
 * the words back. Setters report a failed write as false when the store throws a std::exception,
 * while getters give an empty or default value if nothing usable is found. Booleans and 64-bit
 * integers skip the codec and go in as plain integers.
 */
#include "game/customization/DVS_PreferenceArrays.h"

#include <bit>
#include <cstring>
#include <exception>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace cw {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: 'A' gives 0, 'a' 26, '0' 52. Any other character gives -1, '=' included,
// which is how the decoder rejects padding in the wrong place.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Words per element, which Decode uses for its length check; Float and Int32 take the default of
// 1.
constexpr int ComponentsOf(DVS_PreferenceArrays::ArrayType type) {
  using T = DVS_PreferenceArrays::ArrayType;
  switch (type) {
    case T::Vector2: return 2;
    case T::Vector3: return 3;
    case T::Quaternion:
    case T::Color: return 4;
    default: return 1;
  }
}

}  // namespace

// Packs three bytes into 24 bits and cuts them into four 6-bit indices. Missing bytes count as
// zero and their characters become '='. A single byte 7 gives n = 0x070000, indices 1 and 48, and
// so "Bw==". Empty input gives an empty string.
std::string DVS_PreferenceArrays::Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t n = static_cast<uint32_t>(bytes[i]) << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                       (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out.push_back(kAlphabet[n >> 18 & 63]);
    out.push_back(kAlphabet[n >> 12 & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kAlphabet[n & 63] : '=');
  }
  return out;
}

// Accepts whole groups of four characters, with '=' just in the last two places of the last group.
// Empty text is valid here and yields no bytes; Decode then turns it down because the type byte is
// missing.
std::optional<std::vector<uint8_t>> DVS_PreferenceArrays::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int s[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (c == '=' && last && k >= 2) {
        s[k] = 0;
        ++padding;
        continue;
      }
      if (padding > 0) return std::nullopt;  // data after padding
      s[k] = Sextet(c);
      if (s[k] < 0) return std::nullopt;
    }
    const uint32_t n = static_cast<uint32_t>(s[0]) << 18 | static_cast<uint32_t>(s[1]) << 12 |
                       static_cast<uint32_t>(s[2]) << 6 | static_cast<uint32_t>(s[3]);
    // Each '=' drops one byte from the end: "Bw==" has padding 2 and yields the single byte 7.
    bytes.push_back(static_cast<uint8_t>(n >> 16));
    if (padding < 2) bytes.push_back(static_cast<uint8_t>(n >> 8));
    if (padding < 1) bytes.push_back(static_cast<uint8_t>(n));
  }
  return bytes;
}

// The names stand in the order of the enum's values, so a new type needs its name at the same
// index.
std::string_view DVS_PreferenceArrays::TypeName(ArrayType type) {
  static constexpr std::string_view names[] = {"Float", "Int32", "Bool", "String", "Vector2", "Vector3", "Quaternion", "Color"};
  const auto index = static_cast<size_t>(type);
  return index < std::size(names) ? names[index] : "unknown";
}

std::string DVS_PreferenceArrays::Encode(ArrayType type, std::span<const uint32_t> words) {
  std::vector<uint8_t> bytes;
  bytes.reserve(1 + words.size() * 4);
  bytes.push_back(static_cast<uint8_t>(type));
  for (uint32_t w : words) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(w >> (8 * k)));  // little-endian
  }
  return Base64Encode(bytes);
}

DVS_PreferenceArrays::DecodeError DVS_PreferenceArrays::Decode(std::string_view text, ArrayType type, int components,
                                                               std::vector<uint32_t>& words) {
  words.clear();
  const auto bytes = Base64Decode(text);
  if (!bytes) return DecodeError::BadBase64;
  // One type byte plus whole elements: for three components, 25 bytes hold two elements and 21
  // bytes are Corrupt. A lone type byte is a valid empty array. The length is judged before the
  // type, so a block failing both counts as Corrupt.
  if (bytes->empty() || (bytes->size() - 1) % (4 * static_cast<size_t>(components)) != 0) return DecodeError::Corrupt;
  if ((*bytes)[0] != static_cast<uint8_t>(type)) return DecodeError::WrongType;
  for (size_t i = 1; i + 4 <= bytes->size(); i += 4) {
    words.push_back(static_cast<uint32_t>((*bytes)[i]) | static_cast<uint32_t>((*bytes)[i + 1]) << 8 |
                    static_cast<uint32_t>((*bytes)[i + 2]) << 16 | static_cast<uint32_t>((*bytes)[i + 3]) << 24);
  }
  return DecodeError::None;
}

bool DVS_PreferenceArrays::Store(std::string_view key, const std::string& text) {
  try {
    PlayerPrefs::SetString(key, text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Gives true only for a block that decoded as the wanted type; on every false return words is
// empty. A missing key is silent, the other failures log an error.
bool DVS_PreferenceArrays::Read(std::string_view key, ArrayType type, int components, std::vector<uint32_t>& words) {
  words.clear();
  if (!PlayerPrefs::HasKey(key)) return false;
  const std::string text = PlayerPrefs::GetString(key);
  switch (Decode(text, type, components, words)) {
    case DecodeError::None: return true;
    case DecodeError::WrongType:
      Debug::LogError(std::string(key) + " is not a " + std::string(TypeName(type)) + " array");
      return false;
    case DecodeError::BadBase64:
    case DecodeError::Corrupt:
      Debug::LogError("Corrupt preference file for " + std::string(key) + " (kept under " + BrokenKey(key) + ")");
      // The raw text is saved, not the decoded bytes, so nothing of the damaged value is lost in
      // the copy. A well-formed array of another type is just logged.
      Store(BrokenKey(key), text);
      return false;
  }
  return false;
}

bool DVS_PreferenceArrays::SetBool(std::string_view key, bool value) {
  try {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Exactly 1 is true; another stored number, such as 2, reads as false.
bool DVS_PreferenceArrays::GetBool(std::string_view key) { return PlayerPrefs::GetInt(key) == 1; }

bool DVS_PreferenceArrays::GetBool(std::string_view key, bool defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

// Splits the bits into two 32-bit halves, as the store takes ints: 5000000000 becomes high 1 and
// low 705032704. GetLong needs the same two key suffixes.
bool DVS_PreferenceArrays::SetLong(std::string_view key, int64_t value) {
  try {
    const auto bits = static_cast<uint64_t>(value);
    PlayerPrefs::SetInt(std::string(key) + "_lowBits", static_cast<int>(static_cast<uint32_t>(bits)));
    PlayerPrefs::SetInt(std::string(key) + "_highBits", static_cast<int>(static_cast<uint32_t>(bits >> 32)));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

int64_t DVS_PreferenceArrays::GetLong(std::string_view key, int64_t defaultValue) {
  const auto bits = static_cast<uint64_t>(defaultValue);
  // Going through uint32_t keeps a negative low half from sign-extending over the high half when
  // the two are joined. Each half falls back to the matching half of the default.
  const auto low = static_cast<uint32_t>(
      PlayerPrefs::GetInt(std::string(key) + "_lowBits", static_cast<int>(static_cast<uint32_t>(bits))));
  const auto high = static_cast<uint32_t>(
      PlayerPrefs::GetInt(std::string(key) + "_highBits", static_cast<int>(static_cast<uint32_t>(bits >> 32))));
  return static_cast<int64_t>(static_cast<uint64_t>(high) << 32 | low);
}

bool DVS_PreferenceArrays::SetFloatArray(std::string_view key, std::span<const float> values) {
  std::vector<uint32_t> words(values.size());
  // Keeps the exact bit pattern, so no precision is lost: 1.0f is the word 0x3F800000, and an
  // array of just that is stored as "AAAAgD8=".
  for (size_t i = 0; i < values.size(); ++i) words[i] = std::bit_cast<uint32_t>(values[i]);
  return Store(key, Encode(ArrayType::Float, words));
}

std::vector<float> DVS_PreferenceArrays::GetFloatArray(std::string_view key) {
  std::vector<uint32_t> words;
  std::vector<float> values;
  if (!Read(key, ArrayType::Float, ComponentsOf(ArrayType::Float), words)) return values;
  values.reserve(words.size());
  for (uint32_t w : words) values.push_back(std::bit_cast<float>(w));
  return values;
}

bool DVS_PreferenceArrays::SetIntArray(std::string_view key, std::span<const int32_t> values) {
  std::vector<uint32_t> words(values.size());
  // Negative values wrap to unsigned, -1 to 0xFFFFFFFF, and GetIntArray casts them back.
  for (size_t i = 0; i < values.size(); ++i) words[i] = static_cast<uint32_t>(values[i]);
  return Store(key, Encode(ArrayType::Int32, words));
}

std::vector<int32_t> DVS_PreferenceArrays::GetIntArray(std::string_view key) {
  std::vector<uint32_t> words;
  std::vector<int32_t> values;
  if (!Read(key, ArrayType::Int32, ComponentsOf(ArrayType::Int32), words)) return values;
  for (uint32_t w : words) values.push_back(static_cast<int32_t>(w));
  return values;
}

// Stored with the Float type byte, not the Color one, so GetFloatArray can read it as well.
bool DVS_PreferenceArrays::SetColor(std::string_view key, const Color& color) {
  const float values[] = {color.r, color.g, color.b, color.a};
  return SetFloatArray(key, values);
}

Color DVS_PreferenceArrays::GetColor(std::string_view key) {
  const std::vector<float> values = GetFloatArray(key);
  if (values.size() < 4) return Color(0.0f, 0.0f, 0.0f, 0.0f);
  return Color(values[0], values[1], values[2], values[3]);
}

}  // namespace cw
