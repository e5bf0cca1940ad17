#include "platform/hid/HidDescriptorItems.h"

#include <algorithm>

namespace platform::hid::items {
namespace {

constexpr std::uint32_t kMaxBitsPerReport = 8 * 4096;
constexpr std::uint32_t kMaxUsageRange = 4096;

void openCollection(ParseState& s) {
  if (s.collections.empty() && !s.topLevelSeen) {
    s.topLevelSeen = true;
    std::uint32_t first = s.local.usages.empty() ? s.local.usageMin.value_or(0) : s.local.usages.front();
    s.caps.usagePage = static_cast<std::uint16_t>(first >> 16);
    s.caps.usage = static_cast<std::uint16_t>(first & 0xFFFF);
  }
  s.collections.push_back(s.nextCollection++);
}

std::vector<std::uint32_t> usagesOfField(const LocalState& local) {
  std::vector<std::uint32_t> usages = local.usages;
  if (local.usageMin && local.usageMax && *local.usageMax >= *local.usageMin &&
      *local.usageMax - *local.usageMin < kMaxUsageRange) {
    for (std::uint32_t u = *local.usageMin; u <= *local.usageMax; ++u) usages.push_back(u);
  }
  return usages;
}

void addValueFields(ParseState& s, ReportType type, std::uint32_t firstBit) {
  std::vector<std::uint32_t> usages = usagesOfField(s.local);
  if (usages.empty() || s.global.reportSize == 0) return;
  for (std::uint32_t k = 0; k < s.global.reportCount; ++k) {
    std::uint32_t u = usages[std::min<std::size_t>(k, usages.size() - 1)];
    ValueField f;
    f.type = type;
    f.reportId = s.global.reportId;
    f.usagePage = static_cast<std::uint16_t>(u >> 16);
    f.usage = static_cast<std::uint16_t>(u & 0xFFFF);
    f.linkCollection = s.collections.empty() ? 0 : s.collections.back();
    f.bitOffset = firstBit + k * s.global.reportSize;
    f.bitSize = s.global.reportSize;
    s.fields.push_back(f);
  }
}

// An input, output or feature item: its fields take the next bits of the report.
bool addDataItem(ParseState& s, ReportType type, std::uint32_t flags) {
  if (s.global.reportSize > 32 || s.global.reportCount > kMaxBitsPerReport) return false;
  std::uint32_t& used = s.bitsUsed[{static_cast<int>(type), s.global.reportId}];
  std::uint32_t span = s.global.reportSize * s.global.reportCount;
  if (used + span > kMaxBitsPerReport) return false;
  bool constant = flags & 0x1;
  bool variable = flags & 0x2;
  if (!constant && variable) addValueFields(s, type, used);
  used += span;
  return true;
}

}  // namespace

bool handleMainItem(ParseState& s, const Item& item) {
  bool ok = true;
  switch (item.tag) {
    case 0x8:
      ok = addDataItem(s, ReportType::Input, item.value);
      break;
    case 0x9:
      ok = addDataItem(s, ReportType::Output, item.value);
      break;
    case 0xB:
      ok = addDataItem(s, ReportType::Feature, item.value);
      break;
    case 0xA:
      openCollection(s);
      break;
    case 0xC:
      if (s.collections.empty()) return false;
      s.collections.pop_back();
      break;
    default:
      break;
  }
  s.local.clear();
  return ok;
}

bool handleGlobalItem(ParseState& s, const Item& item) {
  switch (item.tag) {
    case 0x0:
      s.global.usagePage = static_cast<std::uint16_t>(item.value);
      break;
    case 0x7:
      s.global.reportSize = item.value;
      break;
    case 0x8:
      if (item.value == 0 || item.value > 255) return false;
      s.global.reportId = static_cast<std::uint8_t>(item.value);
      s.usesReportIds = true;
      break;
    case 0x9:
      s.global.reportCount = item.value;
      break;
    case 0xA:
      s.stack.push_back(s.global);
      break;
    case 0xB:
      if (s.stack.empty()) return false;
      s.global = s.stack.back();
      s.stack.pop_back();
      break;
    default:
      break;
  }
  return true;
}

bool handleLocalItem(ParseState& s, const Item& item) {
  std::uint32_t extended =
      item.size == 4 ? item.value : (static_cast<std::uint32_t>(s.global.usagePage) << 16) | item.value;
  if (item.tag == 0x0) s.local.usages.push_back(extended);
  if (item.tag == 0x1) s.local.usageMin = extended;
  if (item.tag == 0x2) s.local.usageMax = extended;
  return true;
}

void finishCapabilities(ParseState& s) {
  s.caps.numberLinkCollectionNodes = s.nextCollection;
  for (const auto& [key, count] : s.bitsUsed) {
    auto length = static_cast<std::uint16_t>((count + 7) / 8 + 1);
    std::uint16_t* target = key.first == static_cast<int>(ReportType::Input) ? &s.caps.inputReportByteLength
                            : key.first == static_cast<int>(ReportType::Output)
                                ? &s.caps.outputReportByteLength
                                : &s.caps.featureReportByteLength;
    *target = std::max(*target, length);
  }
}

}  // namespace platform::hid::items
