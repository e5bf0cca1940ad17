#pragma once
// The descriptor parser's state and one handler per item kind (main, global,
// local), as ReportDescriptor::parse walks the short items.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/hid/HidReportDescriptor.h"

namespace platform::hid::items {

// What one descriptor may cost at most; past these it is refused with
// status::DESCRIPTOR_TOO_COMPLEX.
constexpr std::uint32_t kMaxBitsPerReport = 8 * 4096;
constexpr std::size_t kMaxFields = 65536;      // value fields and their aliases
constexpr std::size_t kMaxUsageItems = 65536;  // usage and range items declared
constexpr std::uint32_t kMaxCollections = 4096;

struct GlobalState {
  std::uint16_t usagePage = 0;
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint8_t reportId = 0;
};

// A usage or a usage range as declared. A value given in 1 or 2 bytes takes
// the usage page current at the main item; a 4-byte one carries its page.
struct UsageSpan {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  bool extended = false;
  bool alias = false;  // a later usage of a delimited set: another name of the set's first
};

struct LocalState {
  std::vector<UsageSpan> usages;  // in declaration order
  std::optional<UsageSpan> pendingMin;
  std::optional<UsageSpan> pendingMax;
  bool inDelimiter = false;
  bool delimiterHasUsage = false;
  void clear() { *this = LocalState(); }
};

// One short item: its tag, its data as a number and its data size in bytes.
struct Item {
  int tag = 0;
  std::uint32_t value = 0;
  std::size_t size = 0;
};

struct ParseState {
  GlobalState global;
  std::vector<GlobalState> stack;
  LocalState local;
  std::map<std::pair<int, std::uint8_t>, std::uint32_t> bitsUsed;  // per (type, report id)
  std::vector<std::uint16_t> collections;                          // open ones, innermost last
  std::uint32_t nextCollection = 0;
  std::size_t usageItems = 0;
  bool topLevelSeen = false;

  Capabilities caps;
  std::vector<ValueField> fields;
  bool usesReportIds = false;
};

// Each returns status::SUCCESS, or the status that refuses the descriptor.
std::uint32_t handleMainItem(ParseState& state, const Item& item);
std::uint32_t handleGlobalItem(ParseState& state, const Item& item);
std::uint32_t handleLocalItem(ParseState& state, const Item& item);

// The report lengths of the capabilities, once every item was handled.
void finishCapabilities(ParseState& state);

}  // namespace platform::hid::items
