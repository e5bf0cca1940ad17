/*
 * Interprets the items of a HID report descriptor one by one, gathering value fields and report
 * sizes in a shared ParseState. Global items set the page, size, count and report id that stay in
 * force, local items collect usages, and a main item uses both and then drops the local ones.
 * finishCapabilities belongs after the last item, when the bit totals are complete. A status other
 * than SUCCESS means the descriptor is refused.
 */
#include "platform/hid/HidDescriptorItems.h"

#include <algorithm>

namespace platform::hid::items {
namespace {

// A usage span with its page bound, and the other names a delimited set gives it.
struct BoundUsages {
  // Both ends are inclusive and carry the page in the high 16 bits and the usage in the low 16.
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  std::vector<BoundUsages> aliases;
};

std::uint32_t bind(std::uint32_t value, bool extended, std::uint16_t page) {
  // A 4-byte usage already holds its page; a shorter one takes the current page, so usage 0x30 on
  // page 1 becomes 0x00010030.
  return extended ? value : (static_cast<std::uint32_t>(page) << 16) | (value & 0xFFFF);
}

// The declared usages with the page current at the main item; empty ranges drop out.
std::vector<BoundUsages> bindUsages(const LocalState& local, std::uint16_t page) {
  std::vector<BoundUsages> bound;
  for (const UsageSpan& span : local.usages) {
    BoundUsages b{bind(span.first, span.extended, page), bind(span.last, span.extended, page), {}};
    if (b.last < b.first) continue;
    // An alias joins the latest primary usage kept; with none before it, it is dropped.
    if (span.alias && !bound.empty()) {
      bound.back().aliases.push_back(b);
    } else if (!span.alias) {
      bound.push_back(b);
    }
  }
  return bound;
}

// Walks the usages in declaration order, one per control, without expanding
// ranges; past the last one the last usage repeats.
class UsageCursor {
 public:
  // The list is held by reference and must outlive the cursor. It must not be empty, as span()
  // indexes it unchecked; addValueFields returns early in that case.
  explicit UsageCursor(const std::vector<BoundUsages>& usages) : usages_(usages) {}
  const BoundUsages& span() const { return usages_[index_]; }
  std::uint64_t offset() const { return offset_; }
  void advance() {
    // Usages 0x30-0x31 followed by 0x40 give four controls 0x30, 0x31, 0x40, 0x40.
    if (span().first + offset_ < span().last) {
      ++offset_;
    } else if (index_ + 1 < usages_.size()) {
      ++index_;
      offset_ = 0;
    }
  }

 private:
  const std::vector<BoundUsages>& usages_;
  std::size_t index_ = 0;
  std::uint64_t offset_ = 0;
};

std::uint32_t openCollection(ParseState& s) {
  if (s.nextCollection >= kMaxCollections) return status::DESCRIPTOR_TOO_COMPLEX;
  // Only the first outermost collection names the device's usage. The flag is needed because the
  // stack is empty again once that collection closes.
  if (s.collections.empty() && !s.topLevelSeen) {
    s.topLevelSeen = true;
    std::vector<BoundUsages> usages = bindUsages(s.local, s.global.usagePage);
    std::uint32_t first = usages.empty() ? 0 : usages.front().first;
    s.caps.usagePage = static_cast<std::uint16_t>(first >> 16);
    s.caps.usage = static_cast<std::uint16_t>(first & 0xFFFF);
  }
  // The stack holds the open collections, but numbers are not reused after a close, so each
  // collection keeps its own link number.
  s.collections.push_back(static_cast<std::uint16_t>(s.nextCollection++));
  return status::SUCCESS;
}

void addField(ParseState& s, ValueField f, std::uint32_t usage, bool alias) {
  f.usagePage = static_cast<std::uint16_t>(usage >> 16);
  f.usage = static_cast<std::uint16_t>(usage & 0xFFFF);
  f.isAlias = alias;
  s.fields.push_back(f);
}

std::uint32_t addValueFields(ParseState& s, ReportType type, std::uint32_t firstBit) {
  std::vector<BoundUsages> usages = bindUsages(s.local, s.global.usagePage);
  // No fields is not an error: addDataItem still counts the bits, which keeps later fields at
  // their right offsets.
  if (usages.empty() || s.global.reportSize == 0) return status::SUCCESS;
  std::uint64_t aliases = 0;
  for (const BoundUsages& u : usages) aliases = std::max<std::uint64_t>(aliases, u.aliases.size());
  // An upper bound taken before anything is expanded: 8 controls with at most 2 aliases count as
  // 24 fields. The 64-bit product keeps a huge report count from wrapping under the limit.
  if (s.fields.size() + std::uint64_t{s.global.reportCount} * (1 + aliases) > kMaxFields) {
    return status::DESCRIPTOR_TOO_COMPLEX;
  }
  const std::size_t needed = s.fields.size() + s.global.reportCount;
  // Reserving just what each item needs could reallocate on every item; at least doubling keeps
  // the copying low.
  if (needed > s.fields.capacity()) s.fields.reserve(std::max(needed, 2 * s.fields.capacity()));
  ValueField f;
  f.type = type;
  f.reportId = s.global.reportId;
  // Fields outside any collection get link 0, the number the first collection has too.
  f.linkCollection = s.collections.empty() ? 0 : s.collections.back();
  f.bitSize = s.global.reportSize;
  UsageCursor cursor(usages);
  for (std::uint32_t k = 0; k < s.global.reportCount; ++k, cursor.advance()) {
    // Aliases reuse this offset, since they are other names for the same bits.
    f.bitOffset = firstBit + k * s.global.reportSize;
    addField(s, f, static_cast<std::uint32_t>(cursor.span().first + cursor.offset()), false);
    for (const BoundUsages& alias : cursor.span().aliases) {
      // An alias range shorter than the primary one runs out: with 0x30-0x32 and alias 0x40-0x41,
      // the third control has no alias.
      if (alias.first + cursor.offset() <= alias.last) {
        addField(s, f, static_cast<std::uint32_t>(alias.first + cursor.offset()), true);
      }
    }
  }
  return status::SUCCESS;
}

// An input, output or feature item: its fields take the next bits of the report.
std::uint32_t addDataItem(ParseState& s, ReportType type, std::uint32_t flags) {
  // Positions are kept per report type and id, so items of different reports may be interleaved
  // and each continues where its own report stopped.
  std::uint32_t& used = s.bitsUsed[{static_cast<int>(type), s.global.reportId}];
  // Two 32-bit factors need a 64-bit product, or a large item could wrap and pass the limit.
  std::uint64_t span = std::uint64_t{s.global.reportSize} * s.global.reportCount;
  if (used + span > kMaxBitsPerReport) return status::DESCRIPTOR_TOO_COMPLEX;
  bool constant = flags & 0x1;
  bool variable = flags & 0x2;
  std::uint32_t result = status::SUCCESS;
  // Constant items and arrays yield no fields but still take up their bits below.
  if (!constant && variable) result = addValueFields(s, type, used);
  used += static_cast<std::uint32_t>(span);
  return result;
}

// Usage Minimum and Maximum make a range once both are declared, in either order.
void addRangeEnd(LocalState& local, const UsageSpan& end, bool isMinimum) {
  std::optional<UsageSpan>& other = isMinimum ? local.pendingMax : local.pendingMin;
  // The first end waits for its partner; a second minimum before any maximum replaces the earlier
  // one.
  if (!other) {
    (isMinimum ? local.pendingMin : local.pendingMax) = end;
    return;
  }
  UsageSpan min = isMinimum ? end : *other;
  UsageSpan max = isMinimum ? *other : end;
  // Cleared after the copy above, because `other` refers to the stored end. The next range then
  // needs two new ends.
  other.reset();
  // A 4-byte end gives its page to a short one.
  std::uint32_t page = min.extended ? (min.first & 0xFFFF0000) : (max.first & 0xFFFF0000);
  bool extended = min.extended || max.extended;
  // Minimum 0x00090001 with a short maximum 5 becomes 0x00090001-0x00090005.
  if (extended && !min.extended) min.first = page | min.first;
  if (extended && !max.extended) max.first = page | max.first;
  local.usages.push_back({min.first, max.first, extended, false});
}

}  // namespace

std::uint32_t handleMainItem(ParseState& s, const Item& item) {
  std::uint32_t result = status::SUCCESS;
  switch (item.tag) {
    case 0x8:
      result = addDataItem(s, ReportType::Input, item.value);
      break;
    case 0x9:
      result = addDataItem(s, ReportType::Output, item.value);
      break;
    case 0xB:
      result = addDataItem(s, ReportType::Feature, item.value);
      break;
    case 0xA:
      result = openCollection(s);
      break;
    case 0xC:
      // Closing with nothing open is refused, as pop_back on an empty vector is undefined.
      if (s.collections.empty()) return status::INVALID_PREPARSED_DATA;
      s.collections.pop_back();
      break;
    default:
      break;
  }
  if (s.local.inDelimiter) result = status::INVALID_PREPARSED_DATA;  // a set left open
  // Usages apply to one main item, collections and unknown tags included; kept, they would name
  // the controls of the next item as well.
  s.local.clear();
  return result;
}

std::uint32_t handleGlobalItem(ParseState& s, const Item& item) {
  switch (item.tag) {
    case 0x0:
      s.global.usagePage = static_cast<std::uint16_t>(item.value);
      break;
    case 0x7:
      // Size and count are stored as they come; addDataItem bounds their product when a data item
      // uses them.
      s.global.reportSize = item.value;
      break;
    case 0x8:
      // Report ids fill one byte, and HID reserves 0.
      if (item.value == 0 || item.value > 255) return status::INVALID_PREPARSED_DATA;
      s.global.reportId = static_cast<std::uint8_t>(item.value);
      s.usesReportIds = true;
      break;
    case 0x9:
      s.global.reportCount = item.value;
      break;
    case 0xA:
      // Push and pop save and restore the whole global state, report id included.
      s.stack.push_back(s.global);
      break;
    case 0xB:
      if (s.stack.empty()) return status::INVALID_PREPARSED_DATA;
      s.global = s.stack.back();
      s.stack.pop_back();
      break;
    default:
      break;
  }
  return status::SUCCESS;
}

std::uint32_t handleLocalItem(ParseState& s, const Item& item) {
  LocalState& local = s.local;
  if (item.tag == 0xA) {  // delimiter: 1 opens a set of aliases, 0 closes it
    // Refuses an opening inside an open set, a close without one, and values other than 0 and 1.
    if ((item.value == 1) == local.inDelimiter || item.value > 1) return status::INVALID_PREPARSED_DATA;
    local.inDelimiter = item.value == 1;
    local.delimiterHasUsage = false;
    return status::SUCCESS;
  }
  if (item.tag > 0x2) return status::SUCCESS;
  // This count lives outside the local state, so clearing that at a main item does not reset it.
  if (++s.usageItems > kMaxUsageItems) return status::DESCRIPTOR_TOO_COMPLEX;
  UsageSpan span{item.value, item.value, item.size == 4, false};
  if (item.tag == 0x0) {
    // The first usage of a set is the primary and later ones are its aliases, so the flag is read
    // before the next line sets it.
    span.alias = local.inDelimiter && local.delimiterHasUsage;
    local.delimiterHasUsage = local.delimiterHasUsage || local.inDelimiter;
    local.usages.push_back(span);
  } else {
    std::size_t before = local.usages.size();
    addRangeEnd(local, span, item.tag == 0x1);
    // The list grows only when the second end completes a range, so a lone end does not count as
    // the set's primary.
    if (local.usages.size() != before && local.inDelimiter) {
      local.usages.back().alias = local.delimiterHasUsage;
      local.delimiterHasUsage = true;
    }
  }
  return status::SUCCESS;
}

void finishCapabilities(ParseState& s) {
  s.caps.numberLinkCollectionNodes = static_cast<std::uint16_t>(s.nextCollection);
  for (const auto& [key, count] : s.bitsUsed) {
    // Bits round up to bytes, plus one for the report id: 17 bits give 3 + 1 = 4. The extra byte
    // is counted even when no ids are declared.
    auto length = static_cast<std::uint16_t>((count + 7) / 8 + 1);
    // Each type keeps the length of its longest report.
    std::uint16_t* target = key.first == static_cast<int>(ReportType::Input) ? &s.caps.inputReportByteLength
                            : key.first == static_cast<int>(ReportType::Output)
                                ? &s.caps.outputReportByteLength
                                : &s.caps.featureReportByteLength;
    *target = std::max(*target, length);
  }
}

}  // namespace platform::hid::items
