// One pass of the weight program's weight thread (raw block read, damping,
// table calibration, sheave factor, hand-over to the window, weight block
// write) beside a bare write of the weight block. The pass should stay
// within 5x of the bare write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Weight/OWeightDevice.h"
#include "Weight/WeightThread.h"
#include "platform/ipc/IpcNames.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedWeight.h"
#include "shared/calibration/OLoadCell.h"

namespace {

void BM_BareWeightWrite(benchmark::State& state) {
  korvane::OSharedWeight block(0);
  block.Create();
  korvane::SharedWeightBlock record{1234.5, 1};
  for (auto _ : state) {
    block.Write(record);
    ++record.stamp;
  }
}

void BM_WeightThreadStep(benchmark::State& state) {
  korvane::CSharedUnprocessedKorvane raw(0);
  raw.Create();
  korvane::RawAcquisitionRecord record;
  record.kind = 21;
  record.analog[0] = 1.25F;
  raw.Write(record);
  heftor::OWeightDevice device([] { return std::string("C:\\bench\\Heftor.cal"); });
  korvane::OLoadCell cell;  // the factory transducer: ten damped samples, a sheave
  cell.m_settings.nDamping = 10;
  cell.m_settings.nInline = 0;
  cell.m_aryPoints = {{0, 0.517, 0, ""}, {1400, 1.4, 0, ""}, {2828, 2.25, 0, ""}};
  device.SetTransducer(cell, false);
  heftor::LatestWeight latest;
  heftor::WeightThread thread(device, latest, 1);
  thread.OpenBlock();
  for (auto _ : state) {
    benchmark::DoNotOptimize(thread.Step());
  }
}

BENCHMARK(BM_BareWeightWrite)->Name("OSharedWeight/Write");
BENCHMARK(BM_WeightThreadStep)->Name("WeightThread/Step");

}  // namespace

// A namespace and a drive C: of its own, removed at the end.
int main(int argc, char** argv) {
  ::setenv("KORVANE_IPC_NAMESPACE", ("bench" + std::to_string(::getpid())).c_str(), 1);
  std::string drive = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
  if (::mkdtemp(drive.data()) == nullptr) return 1;
  ::setenv("KORVANE_DRIVE_C", drive.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(platform::runtimeDir(), ignored);
  std::filesystem::remove_all(drive, ignored);
  return 0;
}
