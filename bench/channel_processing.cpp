// One processing pass of the logger's channel list for each data type,
// beside a bare memcpy of the same sample record in the same run; the pass
// should stay within 5x of the memcpy. Devices give a set value (the flow
// channels use the logger's flow device, unloaded), so what is measured is
// the step itself. Every allocation in the timed loop is counted: a pass
// must make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "Scrivo/channels/ChannelSettings.h"
#include "Scrivo/devices/OFlowDevice.h"
#include "Scrivo/processing/SampleProcessor.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class SetValueDevice : public scrivo::ODevice {
 public:
  double GetValue() override { return 12.5; }
};

std::unique_ptr<scrivo::ODevice> BenchDevice(int kind) {
  if (scrivo::DeviceClassOf(kind) == scrivo::DeviceClass::Flow)
    return std::make_unique<scrivo::OFlowDevice>();
  return std::make_unique<SetValueDevice>();
}

void BM_ProcessingPass(benchmark::State& state) {
  const int dataType = static_cast<int>(state.range(0));
  scrivo::ChannelSettings settings({}, BenchDevice);
  settings.SetDataType(dataType);
  settings.BuildDevices();
  scrivo::SampleProcessor processor(settings.m_aryDataSettings);
  korvane::SampleRecord record(dataType);
  const long before = allocations.load();
  for (auto _ : state) {
    processor.Process(dataType, record);
    benchmark::DoNotOptimize(record);
  }
  state.counters["allocs_per_pass"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.SetLabel(scrivo::DataTypeTags[dataType]);
}
BENCHMARK(BM_ProcessingPass)->DenseRange(0, 10);

// The floor: copying the data type's record once.
void BM_RecordMemcpy(benchmark::State& state) {
  const korvane::SampleRecord source(static_cast<int>(state.range(0)));
  korvane::SampleRecord copy(source.DataType());
  for (auto _ : state) {
    benchmark::DoNotOptimize(source.Data());
    std::memcpy(copy.Data(), source.Data(), source.Size());
    benchmark::DoNotOptimize(copy.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RecordMemcpy)->DenseRange(0, 10);

}  // namespace

BENCHMARK_MAIN();
