#include "platform/hid/HidReportDescriptor.h"

#include "platform/hid/HidDescriptorItems.h"

namespace platform::hid {
namespace {

std::uint32_t itemValue(std::span<const std::uint8_t> data) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < data.size(); ++i) v |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  return v;
}

// Hands one short item to the handler of its kind.
bool handleItem(items::ParseState& state, int type, const items::Item& item) {
  switch (type) {
    case 0:
      return items::handleMainItem(state, item);
    case 1:
      return items::handleGlobalItem(state, item);
    case 2:
      return items::handleLocalItem(state, item);
    default:
      return false;  // reserved
  }
}

}  // namespace

std::optional<ReportDescriptor> ReportDescriptor::parse(std::span<const std::uint8_t> bytes) {
  items::ParseState state;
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
    items::Item item{prefix >> 4, itemValue(bytes.subspan(i + 1, size)), size};
    i += 1 + size;
    if (!handleItem(state, (prefix >> 2) & 3, item)) return std::nullopt;
  }
  if (!state.collections.empty() || !state.topLevelSeen) return std::nullopt;
  items::finishCapabilities(state);

  ReportDescriptor d;
  d.caps_ = state.caps;
  d.fields_ = std::move(state.fields);
  d.usesReportIds_ = state.usesReportIds;
  return d;
}

const ValueField* ReportDescriptor::find(ReportType type, std::uint16_t usagePage,
                                         std::uint16_t linkCollection, std::uint16_t usage,
                                         std::uint8_t reportId, bool& idSeen) const {
  idSeen = false;
  for (const ValueField& f : fields_) {
    if (f.type != type || f.usagePage != usagePage || f.usage != usage ||
        f.linkCollection != linkCollection) {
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
