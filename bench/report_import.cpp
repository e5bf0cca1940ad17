// Opening a day's recording of the regular data type at 20 Hz (about 1.7
// million records, 173 MB) beside a plain read() of the same file into one
// buffer, both timed in every iteration of one run. Targets: the import within
// three times the read (import_per_read <= 3), and the heap at its peak during
// the import at most 1.1 times the packed records (peak_per_packed_byte).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "KRReport/data/CReportData.h"
#include "KRReport/data/RecordSets.h"
#include "KRReport/document/RawImport.h"
#include "shared/records/SampleRecord.h"

namespace {

// Heap bytes in use and their peak, counted by the replaced operators below.
std::atomic<std::size_t> g_liveBytes{0};
std::atomic<std::size_t> g_peakBytes{0};

void* Allocate(std::size_t size) {
  // The size sits in a 16-byte header, so delete knows what it frees.
  auto* block = static_cast<std::size_t*>(std::malloc(size + 16));
  if (block == nullptr) throw std::bad_alloc();
  *block = size;
  const std::size_t live = g_liveBytes += size;
  std::size_t peak = g_peakBytes.load();
  while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
  }
  return reinterpret_cast<char*>(block) + 16;
}

void Free(void* pointer) {
  if (pointer == nullptr) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - 16);
  g_liveBytes -= *block;
  std::free(block);
}

constexpr std::size_t kRecords = 24u * 3600u * 20u;

const std::filesystem::path& Recording() {
  static const std::filesystem::path path = [] {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("bench_report_import_" + std::to_string(::getpid()) + ".krr");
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

// The file read with read() into one buffer of its size.
std::vector<char> PlainRead(const std::filesystem::path& file) {
  std::vector<char> buffer(std::filesystem::file_size(file));
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = ::read(fd, buffer.data() + done, buffer.size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return buffer;
}

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void ImportBesideRead(benchmark::State& state) {
  const std::filesystem::path& file = Recording();
  double readSeconds = 0.0, importSeconds = 0.0, peakRatio = 0.0, memoryRatio = 0.0;
  std::uint64_t progressCalls = 0;
  for (auto _ : state) {
    const auto readStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainRead(file).data());
    const auto importStart = std::chrono::steady_clock::now();
    readSeconds += Seconds(importStart - readStart);

    krreport::CReportData holder;
    const std::size_t before = g_liveBytes.load();
    g_peakBytes = before;
    if (!krreport::LoadRawData(holder, file, [&](std::uint64_t, std::uint64_t) { ++progressCalls; })) {
      state.SkipWithError("import failed");
    }
    importSeconds += Seconds(std::chrono::steady_clock::now() - importStart);
    auto& set = static_cast<krreport::CKRAdvanceData&>(holder.GetActiveSet());
    const auto packed =
        static_cast<double>(static_cast<std::size_t>(set.GetSampleCount()) * set.RecordSize());
    peakRatio = static_cast<double>(g_peakBytes.load() - before) / packed;
    memoryRatio = static_cast<double>(set.SampleMemoryBytes()) / packed;
    benchmark::DoNotOptimize(set.GetMaximum(krreport::kPressure, 0));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["records"] = static_cast<double>(kRecords);
  state.counters["read_ms"] = 1000.0 * readSeconds / iterations;
  state.counters["import_ms"] = 1000.0 * importSeconds / iterations;
  state.counters["import_per_read"] = importSeconds / readSeconds;
  state.counters["peak_per_packed_byte"] = peakRatio;
  state.counters["memory_per_packed_byte"] = memoryRatio;
  state.counters["progress_calls"] = static_cast<double>(progressCalls) / iterations;
}
BENCHMARK(ImportBesideRead)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Free(pointer); }

BENCHMARK_MAIN();
