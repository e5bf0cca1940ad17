#include "platform/hid/HidReportDescriptor.h"

#include <map>

namespace platform::hid {
namespace {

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

constexpr std::uint32_t kMaxBitsPerReport = 8 * 4096;
constexpr std::uint32_t kMaxUsageRange = 4096;

std::uint32_t itemValue(std::span<const std::uint8_t> data) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < data.size(); ++i) v |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  return v;
}

// Bits used so far per (type, report id).
using BitCounts = std::map<std::pair<int, std::uint8_t>, std::uint32_t>;

}  // namespace

std::optional<ReportDescriptor> ReportDescriptor::parse(std::span<const std::uint8_t> bytes) {
  ReportDescriptor d;
  GlobalState global;
  std::vector<GlobalState> stack;
  LocalState local;
  BitCounts bits;
  std::vector<std::uint16_t> collections;  // open collections, innermost last
  std::uint16_t nextCollection = 0;
  bool topLevelSeen = false;

  std::size_t i = 0;
  while (i < bytes.size()) {
    std::uint8_t prefix = bytes[i];
    if (prefix == 0xFE) {  // long item: skip it whole
      if (i + 2 >= bytes.size()) return std::nullopt;
      std::size_t skip = 3u + bytes[i + 1];
      if (i + skip > bytes.size()) return std::nullopt;
      i += skip;
      continue;
    }
    std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
    if (i + 1 + size > bytes.size()) return std::nullopt;
    std::uint32_t value = itemValue(bytes.subspan(i + 1, size));
    int type = (prefix >> 2) & 3;
    int tag = prefix >> 4;
    i += 1 + size;

    if (type == 1) {  // global
      switch (tag) {
        case 0x0: global.usagePage = static_cast<std::uint16_t>(value); break;
        case 0x7: global.reportSize = value; break;
        case 0x8:
          if (value == 0 || value > 255) return std::nullopt;
          global.reportId = static_cast<std::uint8_t>(value);
          d.usesReportIds_ = true;
          break;
        case 0x9: global.reportCount = value; break;
        case 0xA: stack.push_back(global); break;
        case 0xB:
          if (stack.empty()) return std::nullopt;
          global = stack.back();
          stack.pop_back();
          break;
        default: break;
      }
      continue;
    }
    if (type == 2) {  // local
      std::uint32_t extended = size == 4 ? value : (static_cast<std::uint32_t>(global.usagePage) << 16) | value;
      if (tag == 0x0) local.usages.push_back(extended);
      if (tag == 0x1) local.usageMin = extended;
      if (tag == 0x2) local.usageMax = extended;
      continue;
    }
    if (type != 0) return std::nullopt;

    if (tag == 0xA) {  // collection
      if (collections.empty() && !topLevelSeen) {
        topLevelSeen = true;
        std::uint32_t first = local.usages.empty() ? local.usageMin.value_or(0) : local.usages.front();
        d.caps_.usagePage = static_cast<std::uint16_t>(first >> 16);
        d.caps_.usage = static_cast<std::uint16_t>(first & 0xFFFF);
      }
      collections.push_back(nextCollection++);
      local.clear();
      continue;
    }
    if (tag == 0xC) {  // end collection
      if (collections.empty()) return std::nullopt;
      collections.pop_back();
      local.clear();
      continue;
    }
    if (tag != 0x8 && tag != 0x9 && tag != 0xB) {
      local.clear();
      continue;
    }
    ReportType rt = tag == 0x8 ? ReportType::Input : tag == 0x9 ? ReportType::Output : ReportType::Feature;
    if (global.reportSize > 32 || global.reportCount > kMaxBitsPerReport) return std::nullopt;
    std::uint32_t& used = bits[{static_cast<int>(rt), global.reportId}];
    std::uint32_t span = global.reportSize * global.reportCount;
    if (used + span > kMaxBitsPerReport) return std::nullopt;

    bool constant = value & 0x1;
    bool variable = value & 0x2;
    std::vector<std::uint32_t> usages = local.usages;
    if (local.usageMin && local.usageMax && *local.usageMax >= *local.usageMin &&
        *local.usageMax - *local.usageMin < kMaxUsageRange) {
      for (std::uint32_t u = *local.usageMin; u <= *local.usageMax; ++u) usages.push_back(u);
    }
    if (!constant && variable && !usages.empty() && global.reportSize > 0) {
      for (std::uint32_t k = 0; k < global.reportCount; ++k) {
        std::uint32_t u = usages[std::min<std::size_t>(k, usages.size() - 1)];
        ValueField f;
        f.type = rt;
        f.reportId = global.reportId;
        f.usagePage = static_cast<std::uint16_t>(u >> 16);
        f.usage = static_cast<std::uint16_t>(u & 0xFFFF);
        f.linkCollection = collections.empty() ? 0 : collections.back();
        f.bitOffset = used + k * global.reportSize;
        f.bitSize = global.reportSize;
        d.fields_.push_back(f);
      }
    }
    used += span;
    local.clear();
  }
  if (!collections.empty() || !topLevelSeen) return std::nullopt;

  d.caps_.numberLinkCollectionNodes = nextCollection;
  for (const auto& [key, count] : bits) {
    auto length = static_cast<std::uint16_t>((count + 7) / 8 + 1);
    std::uint16_t* target = key.first == static_cast<int>(ReportType::Input)    ? &d.caps_.inputReportByteLength
                            : key.first == static_cast<int>(ReportType::Output) ? &d.caps_.outputReportByteLength
                                                                                 : &d.caps_.featureReportByteLength;
    *target = std::max(*target, length);
  }
  return d;
}

const ValueField* ReportDescriptor::find(ReportType type, std::uint16_t usagePage,
                                         std::uint16_t linkCollection, std::uint16_t usage,
                                         std::uint8_t reportId, bool& idSeen) const {
  idSeen = false;
  for (const ValueField& f : fields_) {
    if (f.type != type || f.usagePage != usagePage || f.usage != usage || f.linkCollection != linkCollection) {
      continue;
    }
    idSeen = true;
    if (f.reportId == reportId) return &f;
  }
  return nullptr;
}

std::uint32_t ReportDescriptor::getUsageValue(ReportType type, std::uint16_t usagePage,
                                              std::uint16_t linkCollection, std::uint16_t usage,
                                              std::uint32_t& value,
                                              std::span<const std::uint8_t> report) const {
  if (report.empty()) return status::INVALID_REPORT_LENGTH;
  bool idSeen = false;
  const ValueField* f = find(type, usagePage, linkCollection, usage, usesReportIds_ ? report[0] : 0, idSeen);
  if (f == nullptr) return idSeen ? status::INCOMPATIBLE_REPORT_ID : status::USAGE_NOT_FOUND;
  if ((f->bitOffset + f->bitSize + 7) / 8 + 1 > report.size()) return status::INVALID_REPORT_LENGTH;
  std::uint64_t v = 0;
  for (std::uint32_t b = 0; b < f->bitSize; ++b) {
    std::uint32_t bit = f->bitOffset + b;
    if (report[1 + bit / 8] & (1u << (bit % 8))) v |= (1ull << b);
  }
  value = static_cast<std::uint32_t>(v);
  return status::SUCCESS;
}

std::uint32_t ReportDescriptor::setUsageValue(ReportType type, std::uint16_t usagePage,
                                              std::uint16_t linkCollection, std::uint16_t usage,
                                              std::uint32_t value, std::span<std::uint8_t> report) const {
  if (report.empty()) return status::INVALID_REPORT_LENGTH;
  bool idSeen = false;
  const ValueField* f = find(type, usagePage, linkCollection, usage, usesReportIds_ ? report[0] : 0, idSeen);
  if (f == nullptr) return idSeen ? status::INCOMPATIBLE_REPORT_ID : status::USAGE_NOT_FOUND;
  if ((f->bitOffset + f->bitSize + 7) / 8 + 1 > report.size()) return status::INVALID_REPORT_LENGTH;
  if (f->bitSize < 32 && (value >> f->bitSize) != 0) return status::VALUE_OUT_OF_RANGE;
  for (std::uint32_t b = 0; b < f->bitSize; ++b) {
    std::uint32_t bit = f->bitOffset + b;
    auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
    if ((value >> b) & 1u) {
      report[1 + bit / 8] |= mask;
    } else {
      report[1 + bit / 8] &= static_cast<std::uint8_t>(~mask);
    }
  }
  return status::SUCCESS;
}

}  // namespace platform::hid
