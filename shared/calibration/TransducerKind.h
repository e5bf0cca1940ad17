#pragma once
// Kinds and tension units of weight transducers, shared by the logger and the
// weight program. The numbers are stored in calibration files.

#include <cstdint>
#include <string>

namespace korvane {
inline namespace calibration {

enum TransducerKind : std::uint32_t {
  kTransducerAnalog = 0,     // analog load cell
  kTransducerDigital = 1,    // pulse input
  kTransducerLoadPin = 2,    // braided-line inline tension sensor
  kTransducerSlickLine = 3,  // slickline inline tension sensor
};

constexpr std::uint32_t kTransducerKindCount = 4;

enum TensionUnit : std::uint32_t {
  kTensionLbf = 0,
  kTensionN = 1,
  kTensionDaN = 2,
  kTensionKN = 3,
  kTensionMN = 4,
};

constexpr bool IsTransducerKind(std::uint32_t kind) { return kind < kTransducerKindCount; }

// "Analog", "Digital", "LoadPin", "SlickLine"; empty for any other number.
std::string TransducerKindName(std::uint32_t kind);

}  // namespace calibration
}  // namespace korvane
