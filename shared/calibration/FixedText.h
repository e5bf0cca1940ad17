#pragma once
// Zero-terminated text fields of fixed width, as the calibration records keep
// names: a longer text is cut to the field's width less the terminator.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace korvane {
inline namespace calibration {

template <std::size_t N>
void CopyFixedText(char (&field)[N], std::string_view text) {
  static_assert(N > 0);
  std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(field, text.data(), length);
  std::memset(field + length, 0, N - length);
}

template <std::size_t N>
std::string FixedText(const char (&field)[N]) {
  return std::string(field, ::strnlen(field, N));
}

}  // namespace calibration
}  // namespace korvane
