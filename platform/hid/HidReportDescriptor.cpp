/*
 * Turns a HID report descriptor into a list of value fields, then uses it to read and write single
 * usages in report buffers. The short items are walked in order, their handlers build up one
 * shared ParseState, and when none refuses, its fields move into the descriptor and are indexed.
 * Reads and writes by usage go through a binary search of that index, while placeOf scans the
 * fields in declaration order. The index holds positions in fields_, so it has to be built after
 * fields_ has its final content.
 */
#include "platform/hid/HidReportDescriptor.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/hid/HidDescriptorItems.h"

namespace platform::hid {
namespace {

// Item data is little-endian: the bytes 01 02 give 0x0201, and an item without data gives 0. More
// than four bytes would shift past 32 bits, which the short item sizes rule out.
std::uint32_t itemValue(std::span<const std::uint8_t> data) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < data.size(); ++i) v |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  return v;
}

// Hands one short item to the handler of its kind; type 3 is reserved.
std::uint32_t handleItem(items::ParseState& state, int type, const items::Item& item) {
  switch (type) {
    case 0:
      return items::handleMainItem(state, item);
    case 1:
      return items::handleGlobalItem(state, item);
    case 2:
      return items::handleLocalItem(state, item);
    default:
      return status::INVALID_PREPARSED_DATA;
  }
}

// Walks the items; returns the status that refuses the descriptor, or SUCCESS.
std::uint32_t walkItems(items::ParseState& state, std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::uint8_t prefix = bytes[i];
    if (prefix == 0xFE) {  // long item: skip it whole
      // Bytes i + 1 (the data size) and i + 2 must both exist before the size is read; the item is
      // those three bytes and its data.
      if (i + 2 >= bytes.size()) return status::INVALID_PREPARSED_DATA;
      std::size_t skip = 3u + bytes[i + 1];
      if (i + skip > bytes.size()) return status::INVALID_PREPARSED_DATA;
      i += skip;
      continue;
    }
    // The two size bits count 0, 1 or 2 bytes, but 3 stands for four. Prefix 0x75, for example, is
    // tag 7, type 1 and one data byte.
    std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
    // Must come before subspan, which is undefined when asked for bytes past the end.
    if (i + 1 + size > bytes.size()) return status::INVALID_PREPARSED_DATA;
    items::Item item{prefix >> 4, itemValue(bytes.subspan(i + 1, size)), size};
    i += 1 + size;
    std::uint32_t result = handleItem(state, (prefix >> 2) & 3, item);
    if (result != status::SUCCESS) return result;
  }
  // Bytes that end with a collection still open are refused, even though each item was accepted on
  // its own.
  if (!state.collections.empty() || !state.topLevelSeen) return status::INVALID_PREPARSED_DATA;
  return status::SUCCESS;
}

}  // namespace

std::optional<ReportDescriptor> ReportDescriptor::parse(std::span<const std::uint8_t> bytes,
                                                        std::uint32_t* refusal) {
  items::ParseState state;
  std::uint32_t result = walkItems(state, bytes);
  if (refusal != nullptr) *refusal = result;
  if (result != status::SUCCESS) return std::nullopt;
  items::finishCapabilities(state);

  ReportDescriptor d;
  d.caps_ = state.caps;
  d.fields_ = std::move(state.fields);
  d.usesReportIds_ = state.usesReportIds;
  d.buildIndex();
  return d;
}

// Packs the four parts into separate bit ranges, so one integer comparison orders by type, then
// page, collection and usage. Input, page 1, collection 0, usage 0x30 gives 0x0000000100000030.
std::uint64_t ReportDescriptor::keyOf(ReportType type, std::uint16_t usagePage, std::uint16_t linkCollection,
                                      std::uint16_t usage) {
  return (static_cast<std::uint64_t>(type) << 48) | (static_cast<std::uint64_t>(usagePage) << 32) |
         (static_cast<std::uint64_t>(linkCollection) << 16) | usage;
}

void ReportDescriptor::buildIndex() {
  index_.reserve(fields_.size());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const ValueField& f = fields_[i];
    index_.push_back(
        {keyOf(f.type, f.usagePage, f.linkCollection, f.usage), f.reportId, static_cast<std::uint32_t>(i)});
  }
  // The sort has to be stable: when fields share key and report id, find then returns the one
  // declared first.
  std::stable_sort(index_.begin(), index_.end(), [](const IndexEntry& a, const IndexEntry& b) {
    return a.key != b.key ? a.key < b.key : a.reportId < b.reportId;
  });
}

// Searches for the first entry not below (key, reportId). When that is no exact match, idSeen
// tells whether the key exists under another report id, which callers report differently from an
// unknown usage.
const ValueField* ReportDescriptor::find(ReportType type, std::uint16_t usagePage,
                                         std::uint16_t linkCollection, std::uint16_t usage,
                                         std::uint8_t reportId, bool& idSeen) const {
  std::uint64_t key = keyOf(type, usagePage, linkCollection, usage);
  auto at = std::lower_bound(index_.begin(), index_.end(), std::pair{key, reportId},
                             [](const IndexEntry& e, const std::pair<std::uint64_t, std::uint8_t>& k) {
                               return e.key != k.first ? e.key < k.first : e.reportId < k.second;
                             });
  idSeen = at != index_.end() && at->key == key;
  if (idSeen && at->reportId == reportId) return &fields_[at->field];
  // Other ids of the key may all sort before the place found. With ids 1 and 3 indexed, asking for
  // 2 lands on 3, but asking for 4 lands past both, so the entry before is checked too.
  idSeen = idSeen || (at != index_.begin() && std::prev(at)->key == key);
  return nullptr;
}

std::optional<UsagePlace> ReportDescriptor::placeOf(ReportType type, std::uint8_t reportId,
                                                    std::uint16_t usage) const {
  for (const ValueField& f : fields_) {
    if (f.type == type && f.reportId == reportId && f.usage == usage) {
      return UsagePlace{f.usagePage, f.linkCollection};
    }
  }
  return std::nullopt;
}

std::uint32_t ReportDescriptor::getUsageValue(ReportType type, std::uint16_t usagePage,
                                              std::uint16_t linkCollection, std::uint16_t usage,
                                              std::uint32_t& value,
                                              std::span<const std::uint8_t> report) const {
  // Needed before report[0] is read below.
  if (report.empty()) return status::INVALID_REPORT_LENGTH;
  std::uint32_t result = status::SUCCESS;
  const ValueField* f = findUsageValue(type, usagePage, linkCollection, usage, report[0], result);
  return f != nullptr ? readUsageValue(*f, value, report) : result;
}

const ValueField* ReportDescriptor::findUsageValue(ReportType type, std::uint16_t usagePage,
                                                   std::uint16_t linkCollection, std::uint16_t usage,
                                                   std::uint8_t reportIdByte, std::uint32_t& result) const {
  bool idSeen = false;
  const ValueField* f =
      find(type, usagePage, linkCollection, usage, usesReportIds_ ? reportIdByte : 0, idSeen);
  result =
      f != nullptr ? status::SUCCESS : (idSeen ? status::INCOMPATIBLE_REPORT_ID : status::USAGE_NOT_FOUND);
  return f;
}

std::uint32_t ReportDescriptor::setUsageValue(ReportType type, std::uint16_t usagePage,
                                              std::uint16_t linkCollection, std::uint16_t usage,
                                              std::uint32_t value, std::span<std::uint8_t> report) const {
  if (report.empty()) return status::INVALID_REPORT_LENGTH;
  bool idSeen = false;
  const ValueField* f = find(type, usagePage, linkCollection, usage, usesReportIds_ ? report[0] : 0, idSeen);
  if (f == nullptr) return idSeen ? status::INCOMPATIBLE_REPORT_ID : status::USAGE_NOT_FOUND;
  // Rounds the field's end up to whole bytes and adds the report id byte: offset 12 and size 10
  // end at bit 22, so 3 + 1 = 4 bytes are needed. This and the range check come before the first
  // write, so a refused call leaves the report unchanged.
  if ((f->bitOffset + f->bitSize + 7) / 8 + 1 > report.size()) return status::INVALID_REPORT_LENGTH;
  // An 8-bit field takes 255 but refuses 256. Fields of 32 bits or more hold any value, and
  // shifting by their size would be undefined.
  if (f->bitSize < 32 && (value >> f->bitSize) != 0) return status::VALUE_OUT_OF_RANGE;
  // Goes bit by bit, lowest first, so fields may start anywhere and neighbours in the same byte
  // keep their bits. Bit 12 is mask 0x10 in report[2]. Zero bits are cleared explicitly because
  // the buffer may hold an older value.
  for (std::uint32_t b = 0; b < f->bitSize; ++b) {
    std::uint32_t bit = f->bitOffset + b;
    auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
    if (b < 32 && ((value >> b) & 1u)) {
      report[1 + bit / 8] |= mask;
    } else {
      report[1 + bit / 8] &= static_cast<std::uint8_t>(~mask);
    }
  }
  return status::SUCCESS;
}

}  // namespace platform::hid
