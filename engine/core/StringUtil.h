#pragma once
// Small text helpers: Str(...) joins values into one string (numbers as the
// shortest text that reads back the same), and word splitting with quotes.

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace cw {

namespace detail {
inline void AppendTo(std::string& out, std::string_view text) { out.append(text); }
inline void AppendTo(std::string& out, const char* text) { out.append(text); }
inline void AppendTo(std::string& out, const std::string& text) { out.append(text); }
inline void AppendTo(std::string& out, char c) { out.push_back(c); }
inline void AppendTo(std::string& out, bool b) { out.append(b ? "True" : "False"); }
template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
void AppendTo(std::string& out, T value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}
}  // namespace detail

// Equal letter for letter, ignoring the case of ASCII letters.
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

template <class... Args>
std::string Str(const Args&... args) {
  std::string out;
  (detail::AppendTo(out, args), ...);
  return out;
}

}  // namespace cw
