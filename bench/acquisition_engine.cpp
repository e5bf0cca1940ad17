// One report of the acquisition box through the engine's acquisition steps
// (read from the simulated box, decoded, stamped, averaged, published to the
// raw block), beside a bare Write of the 92-byte raw block in the same run. A report must
// cost far less than the box's report period (counter reports come every
// 0.050176 s, analog reports in between); the summary prints both ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Scrivo/acquisition/AcquisitionSteps.h"
#include "Scrivo/acquisition/ChannelRanges.h"
#include "Scrivo/acquisition/CounterAveraging.h"
#include "platform/hid/FakeBackend.h"
#include "platform/hid/FakeHidBox.h"
#include "platform/ipc/IpcNames.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"

namespace {

void BM_EngineReport(benchmark::State& state) {
  auto box = std::make_shared<platform::hid::FakeHidBox>();
  box->loadScript("analog 0x800 0x7FF 0xFFF 0x123\ncounter 10 20 30 40\nloop\n");
  platform::hid::FakeBackend backend(box);
  scrivo::ChannelRanges ranges;
  scrivo::AcquisitionSteps steps(ranges, platform::clock(), {}, &backend);
  steps.CreateRawBlock();
  if (!steps.ConnectBox()) {
    state.SkipWithError("the simulated box did not open");
    return;
  }
  const std::uint64_t before = steps.PublishedRecords();
  for (auto _ : state) {
    benchmark::DoNotOptimize(steps.AcquireReport());
  }
  const std::uint64_t published = steps.PublishedRecords() - before;
  state.counters["published"] = benchmark::Counter(static_cast<double>(published));
  steps.RequestStop();
  steps.CloseBox();
  steps.CloseRawBlock();
}

void BM_BareRawBlockWrite(benchmark::State& state) {
  korvane::CSharedUnprocessedKorvane block;
  if (!block.Create()) {
    state.SkipWithError("Create failed");
    return;
  }
  korvane::RawAcquisitionRecord record;
  record.kind = 21;
  for (auto _ : state) {
    block.Write(record);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_EngineReport)->Name("Engine/Report");
BENCHMARK(BM_BareRawBlockWrite)->Name("CSharedUnprocessedKorvane/Write92");

// The console output, then the ratios of the mean times per iteration.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        nanoseconds_[run.run_name.function_name] =
            run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto report = nanoseconds_.find("Engine/Report");
    auto write = nanoseconds_.find("CSharedUnprocessedKorvane/Write92");
    if (report == nanoseconds_.end() || write == nanoseconds_.end()) return;
    const double periodNs = scrivo::CounterAveraging::kCounterPeriod * 1e9;
    std::printf(
        "\none report: %.0f ns = %.1f x a bare raw-block write (%.0f ns) = %.5f%% of the counter period\n",
        report->second, report->second / write->second, write->second, 100.0 * report->second / periodNs);
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

// The benchmark takes a namespace of its own, so a running suite is never
// touched, and removes its runtime folder at the end.
int main(int argc, char** argv) {
  std::string ns = "bench" + std::to_string(::getpid());
  ::setenv("KORVANE_IPC_NAMESPACE", ns.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(platform::runtimeDir(), ignored);
  return 0;
}
