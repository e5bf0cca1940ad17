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

struct GlobalState {
  std::uint16_t usagePage = 0;
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint8_t reportId = 0;
};

struct LocalState {
  std::vector<std::uint32_t> usages;  // extended: page << 16 | usage when the page was given
  std::optional<std::uint32_t> usageMin;
  std::optional<std::uint32_t> usageMax;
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
  std::uint16_t nextCollection = 0;
  bool topLevelSeen = false;

  Capabilities caps;
  std::vector<ValueField> fields;
  bool usesReportIds = false;
};

// Each returns false when the item makes the descriptor malformed.
bool handleMainItem(ParseState& state, const Item& item);
bool handleGlobalItem(ParseState& state, const Item& item);
bool handleLocalItem(ParseState& state, const Item& item);

// The report lengths of the capabilities, once every item was handled.
void finishCapabilities(ParseState& state);

}  // namespace platform::hid::items
