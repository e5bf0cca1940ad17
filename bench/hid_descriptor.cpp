// The report-descriptor parser on what a device may hand the box link: the
// usage range that ends at 0xFFFFFFFF and the 3.5 KB descriptor that would
// expand to 25 million fields must be refused or parsed in well under a
// millisecond; the acquisition box's own descriptor and a value lookup in the
// largest descriptor the bounds allow give the ordinary cost.
#include <benchmark/benchmark.h>

#include "platform/hid/AcquisitionBoxModel.h"
#include "platform/hid/HidReportDescriptor.h"
#include "testsupport/HidDescriptors.h"

namespace {

using platform::hid::ReportDescriptor;

void parseEach(benchmark::State& state, const std::vector<std::uint8_t>& bytes, std::uint32_t expected) {
  for (auto _ : state) {
    std::uint32_t refusal = 0;
    auto parsed = ReportDescriptor::parse(bytes, &refusal);
    benchmark::DoNotOptimize(parsed);
    if (refusal != expected) {
      state.SkipWithError("unexpected parse status");
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_EndlessUsageRange(benchmark::State& state) {
  parseEach(state, korvane::test::endlessRangeDescriptor(), platform::hid::status::SUCCESS);
}
BENCHMARK(BM_EndlessUsageRange);

void BM_ExpandingDescriptorIsRefused(benchmark::State& state) {
  parseEach(state, korvane::test::expandingDescriptor(), platform::hid::status::DESCRIPTOR_TOO_COMPLEX);
}
BENCHMARK(BM_ExpandingDescriptorIsRefused);

void BM_AcquisitionBoxDescriptor(benchmark::State& state) {
  parseEach(state, platform::hid::AcquisitionBoxModel().descriptor(), platform::hid::status::SUCCESS);
}
BENCHMARK(BM_AcquisitionBoxDescriptor);

// 65536 one-bit fields in two reports, the most the bounds allow; the lookup
// of the last one must not walk them all.
std::vector<std::uint8_t> largestDescriptor() {
  return korvane::test::hexBytes(
      "06 00 FF 09 01 A1 01 75 01 96 00 80 85 01 19 01 2A 00 80 81 02 85 02 19 01 2A 00 80 81 02 C0");
}

void BM_LargestDescriptor(benchmark::State& state) {
  parseEach(state, largestDescriptor(), platform::hid::status::SUCCESS);
}
BENCHMARK(BM_LargestDescriptor);

void BM_LookupInTheLargestDescriptor(benchmark::State& state) {
  auto d = ReportDescriptor::parse(largestDescriptor());
  std::vector<std::uint8_t> report(d->capabilities().inputReportByteLength, 0xFF);
  report[0] = 2;
  for (auto _ : state) {
    std::uint32_t value = 0;
    benchmark::DoNotOptimize(
        d->getUsageValue(platform::hid::ReportType::Input, 0xFF00, 0, 0x8000, value, report));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_LookupInTheLargestDescriptor);

}  // namespace

BENCHMARK_MAIN();
