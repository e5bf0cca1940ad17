/*
 * Looks up a kind's name in a table indexed by the enum's numbers, checking the range before the
 * access.
 */
#include "shared/calibration/TransducerKind.h"

namespace korvane {
inline namespace calibration {

std::string TransducerKindName(std::uint32_t kind) {
  static const char* const kNames[kTransducerKindCount] = {"Analog", "Digital", "LoadPin", "SlickLine"};
  return IsTransducerKind(kind) ? kNames[kind] : std::string();
}

}  // namespace calibration
}  // namespace korvane
