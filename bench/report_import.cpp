// Importing a day's recording of the regular data type at 20 Hz (about 1.7
// million records) beside reading the same file into memory: the import should
// take no more than twice the read. The imported samples' memory is reported
// against their packed size (target: at most 1.5 times).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "KRReport/data/CReportData.h"
#include "KRReport/data/RecordSets.h"
#include "shared/files/FileSizeLimits.h"
#include "shared/records/SampleRecord.h"

namespace {

constexpr std::size_t kRecords = 24u * 3600u * 20u;

// The file is written once, on the first call, and both benchmarks read that one. They call this
// before their loops, so the writing is not timed.
const std::filesystem::path& Recording() {
  static const std::filesystem::path path = [] {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("bench_report_import_" + std::to_string(::getpid()) + ".krr");
    // Local to the lambda, so it is flushed and closed before the path is handed out and the first
    // reader finds the whole file.
    std::ofstream out(file, std::ios::binary);
    out.write("KRN2", 4);
    const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(0);
    korvane::SampleRecord record(0);
    record.SetCode(layout.code);
    for (std::size_t i = 0; i < kRecords; ++i) {
      record.SetStamp(133000000000000000ULL + i * 500000ULL);
      for (std::size_t f = 0; f < layout.fields.size(); ++f) {
        record.SetValue(layout.fields[f], static_cast<double>((i * 7 + f * 13) % 1000) / 10.0);
      }
      out.write(reinterpret_cast<const char*>(record.Data()), static_cast<std::streamsize>(record.Size()));
    }
    std::atexit([] { std::filesystem::remove(Recording()); });
    return file;
  }();
  return path;
}

void ReadIntoMemory(benchmark::State& state) {
  const std::filesystem::path& file = Recording();
  for (auto _ : state) {
    platform::Archive ar = platform::Archive::loadFile(file, korvane::kRecordingFileLimit);
    benchmark::DoNotOptimize(ar.bytes().data());
  }
  // Both benchmarks count the file's bytes, so their rates compare directly: an import taking
  // twice the read's time shows half its rate.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
}
BENCHMARK(ReadIntoMemory)->Unit(benchmark::kMillisecond);

void ImportRecording(benchmark::State& state) {
  const std::filesystem::path& file = Recording();
  double memoryRatio = 0.0;
  for (auto _ : state) {
    krreport::CReportData holder;
    // The load is timed here too, so a limit of twice the read leaves the import proper about as
    // long as the read itself. The new holder makes each pass import from empty.
    platform::Archive ar = platform::Archive::loadFile(file, korvane::kRecordingFileLimit);
    if (!holder.ReadRawFile(ar)) state.SkipWithError("import failed");
    // The cast is unchecked: it rests on this recording's import leaving a CKRAdvanceData as the
    // active set.
    auto& set = static_cast<krreport::CKRAdvanceData&>(holder.GetActiveSet());
    // At 100 bytes a record, 1,728,000 records pack into 172.8 MB, so a ratio of 1.5 allows 259.2
    // MB. Each pass overwrites the ratio; the last one is reported.
    memoryRatio = static_cast<double>(set.SampleMemoryBytes()) /
                  static_cast<double>(static_cast<std::size_t>(set.GetSampleCount()) * set.RecordSize());
    // Asked for inside the loop, so any work the maximum takes is timed with the import.
    benchmark::DoNotOptimize(set.GetMaximum(krreport::kPressure, 0));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
  state.counters["records"] = static_cast<double>(kRecords);
  state.counters["memory_per_packed_byte"] = memoryRatio;
}
BENCHMARK(ImportRecording)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
