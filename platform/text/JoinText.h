#pragma once
// Joins string literals at compile time, so that a constant built from
// others ("C:\Vessikon" + "\Korvane\...") is spelled once:
//   inline constexpr auto kFile = platform::joinText(kRoot, kPiece);
//   const char* text = kFile.data();

#include <array>
#include <cstddef>

namespace platform {
inline namespace text {

template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> joinText(const char (&... parts)[N]) {
  std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
  std::size_t at = 0;
  auto append = [&](const char* part, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i) {
      joined[at++] = part[i];
    }
  };
  (append(parts, N), ...);
  joined[at] = '\0';
  return joined;
}

}  // namespace text
}  // namespace platform
