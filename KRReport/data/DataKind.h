#pragma once
// The recorded data kinds: the number of a report's active data set, and the
// raw data file tags that select them.

#include <cstdint>

namespace krreport {

enum DataKind : int {
  kNoData = 0,
  kAdvance = 1,
  kFlow = 2,
  kAbinst = 3,
  kTorqueKind = 4,
  kAdv2 = 5,
  kFlowVer2 = 6,
  kMemVer1 = 7,
  kReservedKind = 8,  // no set of its own
  kAdv4 = 9,
  kFourTemperature = 10,
  kFlowVer3 = 11,
  k3Press = 12,
  kAdv5 = 13,
  kDepthTension = 14,
  k2Pres2Temp = 15,
};
constexpr int kDataKindCount = 16;

// The kind whose raw data file begins with `tag` (the first four bytes as one
// little-endian word); kNoData for a tag without a set (the logger's data
// types 7 and 10 among them).
DataKind DataKindOfTag(std::uint32_t tag);
// The tag word of a kind read from a tagged file; 0 for none.
std::uint32_t TagOfDataKind(int kind);
// The name of a kind in the report's data-source list; nullptr for kinds 0 and 8.
const char* DataSourceName(int kind);

}  // namespace krreport
