/*
 * Maps between data kinds, the tag words that open their raw files, and display names. Both tag
 * lookups scan one shared table, so a kind added there works in both directions. The memory gauge
 * has no row, since its downloads are recognised by sync bytes instead.
 */
#include "KRReport/data/DataKind.h"

#include <array>
#include <cstring>

#include "shared/records/DataTypeLayout.h"

namespace krreport {
namespace {

struct TaggedKind {
  DataKind kind;
  std::uint32_t tag;
};

// Packs the characters lowest byte first, so "ABCD" gives 0x44434241. The unsigned char casts stop
// characters above 0x7F from sign-extending into the higher bytes.
constexpr std::uint32_t Word(const char (&text)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

// Copies the tag bytes in the machine's own order, which equals Word's result on a little-endian
// machine.
std::uint32_t LoggerTag(int dataType) {
  std::uint32_t word;
  std::memcpy(&word, korvane::DataTypeLayoutOf(dataType).tag, sizeof word);
  return word;
}

const std::array<TaggedKind, 14>& Tags() {
  // The logger's tags come from its own layout tables; the others only the report reads.
  static const std::array<TaggedKind, 14> tags{{
      {kAdvance, LoggerTag(0)},
      {kFlow, Word("EU^5")},
      {kAbinst, 0x385551F5},
      {kTorqueKind, Word("EU^6")},
      {kAdv2, LoggerTag(4)},
      {kFlowVer2, Word("EU^E")},
      {kAdv4, LoggerTag(2)},
      {kFourTemperature, LoggerTag(1)},
      {kFlowVer3, LoggerTag(5)},
      {k3Press, LoggerTag(8)},
      {kAdv5, LoggerTag(6)},
      {kDepthTension, LoggerTag(9)},
      {k2Pres2Temp, LoggerTag(3)},
      {kNoData, 0},
  }};
  return tags;
}

}  // namespace

// The table's closing kNoData row is skipped, so a tag of 0 matches no row.
DataKind DataKindOfTag(std::uint32_t tag) {
  for (const TaggedKind& entry : Tags()) {
    if (entry.kind != kNoData && entry.tag == tag) return entry.kind;
  }
  return kNoData;
}

std::uint32_t TagOfDataKind(int kind) {
  for (const TaggedKind& entry : Tags()) {
    if (entry.kind != kNoData && entry.kind == kind) return entry.tag;
  }
  return 0;
}

// The names are indexed by kind number, so their order must follow DataKind, with nullptr holding
// the places of 0 and 8.
const char* DataSourceName(int kind) {
  static constexpr const char* kNames[kDataKindCount] = {
      nullptr,
      "Depth | Speed | Tension | Pres. | Temp.",
      "Flow | Pressure | Temp. | Volume",
      "Alberta Instruments ECM",
      "Torque | RPM",
      "2 Pressures + Depth, Tension, Temp.",
      "2 Flow | 2 Pressure | 2 Volume | 1 Temp.",
      "Vessikon Zephrint",
      nullptr,
      "Flow | Depth | Tension | 2 Pressures | Temp.",
      "Four Temperatures",
      "2 Flow | 2 Pressure | 2 Temp.",
      "3 Pressures",
      "2 Pressures + Depth, Tension, Line Thickness",
      "Depth | 2 Tensions",
      "2 Pressure | 2 Temperature",
  };
  return kind >= 0 && kind < kDataKindCount ? kNames[kind] : nullptr;
}

}  // namespace krreport
