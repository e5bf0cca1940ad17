// A report descriptor of any bytes: parsing ends within the work bounds,
// every field lies inside the report length the capabilities give, and a
// value written through a field reads back through it.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/hid/HidDescriptorItems.h"
#include "platform/hid/HidReportDescriptor.h"

namespace {

using platform::hid::ReportDescriptor;
using platform::hid::ReportType;
namespace status = platform::hid::status;

void check(bool condition) {
  if (!condition) std::abort();
}

std::uint16_t lengthOf(const platform::hid::Capabilities& caps, ReportType type) {
  return type == ReportType::Input    ? caps.inputReportByteLength
         : type == ReportType::Output ? caps.outputReportByteLength
                                      : caps.featureReportByteLength;
}

void checkRoundTrip(const ReportDescriptor& d, const platform::hid::ValueField& f, std::uint32_t value) {
  std::vector<std::uint8_t> report(lengthOf(d.capabilities(), f.type), 0);
  report[0] = d.usesReportIds() ? f.reportId : 0;
  std::uint32_t set = d.setUsageValue(f.type, f.usagePage, f.linkCollection, f.usage, value, report);
  std::uint32_t read = 0;
  std::uint32_t got = d.getUsageValue(f.type, f.usagePage, f.linkCollection, f.usage, read, report);
  // The lookup takes the first field of the usage, which may be wider than this one.
  check(set == status::SUCCESS || set == status::VALUE_OUT_OF_RANGE);
  if (set == status::SUCCESS)
    check((got == status::SUCCESS && read == value) || got == status::BUFFER_TOO_SMALL);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t refusal = 0;
  auto d = ReportDescriptor::parse(std::span<const std::uint8_t>(data, size), &refusal);
  if (!d) {
    check(refusal == status::INVALID_PREPARSED_DATA || refusal == status::DESCRIPTOR_TOO_COMPLEX);
    return 0;
  }
  check(refusal == status::SUCCESS && d->fields().size() <= platform::hid::items::kMaxFields);
  std::size_t tried = 0;
  for (const platform::hid::ValueField& f : d->fields()) {
    check((f.bitOffset + f.bitSize + 7) / 8 + 1 <= lengthOf(d->capabilities(), f.type));
    if (tried++ < 64) checkRoundTrip(*d, f, f.bitSize >= 32 ? 0xA5A5A5A5u : (1u << f.bitSize) - 1);
  }
  return 0;
}
