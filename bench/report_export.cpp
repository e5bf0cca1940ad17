// Exporting a day's recording at 20 Hz (about 1.7 million samples, four
// traces, clock time with hundredths, an event every ten minutes) as CSV,
// beside writing the same bytes plainly, both in one run: the export should
// take no more than three times the plain write.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/export/CsvExport.h"
#include "KRReport/export/ExportFile.h"
#include "platform/files/AtomicFile.h"
#include "shared/records/SampleRecord.h"

namespace {

constexpr std::size_t kRecords = 24u * 3600u * 20u;
constexpr std::uint64_t kStart = 133000000000000000ULL;
constexpr std::uint64_t kStep = 500000ULL;  // 50 ms

// Builds a whole raw recording in memory: the four tag bytes, then the records packed end to end.
// One record object serves for all of them, since each pass sets the stamp and the layout's fields
// anew before the bytes are copied out.
std::vector<std::uint8_t> Recording() {
  std::vector<std::uint8_t> bytes{'K', 'R', 'N', '2'};
  const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(0);
  korvane::SampleRecord record(0);
  record.SetCode(layout.code);
  for (std::size_t i = 0; i < kRecords; ++i) {
    record.SetStamp(kStart + i * kStep);
    for (std::size_t f = 0; f < layout.fields.size(); ++f) {
      // Values run from 0.0 to 99.9 in tenths and repeat every 1000 records: record 1, field 2
      // gives (7 + 26) % 1000 = 33, so 3.3.
      record.SetValue(layout.fields[f], static_cast<double>((i * 7 + f * 13) % 1000) / 10.0);
    }
    bytes.insert(bytes.end(), record.Data(), record.Data() + record.Size());
  }
  return bytes;
}

krreport::ExportLayout FourTraces() {
  krreport::ExportLayout layout;
  // The last value lies one step past the final record's stamp, kStart + (kRecords - 1) * kStep.
  layout.m_time = {false, 0, kStart, kStart, kStart + kRecords * kStep};
  auto add = [&](int kind, std::unique_ptr<krreport::units::CGraphData> units, int unit) {
    layout.m_columns.push_back({kind, 0, std::move(units), unit});
  };
  add(krreport::kDepth, std::make_unique<krreport::units::CDepth>(), 1);
  add(krreport::kSpeed, std::make_unique<krreport::units::CSpeed>(), 2);
  add(krreport::kTension, std::make_unique<krreport::units::CTension>(), 0);
  add(krreport::kPressure, std::make_unique<krreport::units::CPressure>(), 1);
  return layout;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ExportBesidePlainWrite(benchmark::State& state) {
  krreport::CReportData holder;
  const std::vector<std::uint8_t> bytes = Recording();
  platform::Archive ar = platform::Archive::forLoading(bytes);
  if (!holder.ReadRawFile(ar)) state.SkipWithError("import failed");
  krreport::CGraphCommentsCollect events;
  // 600 s of 10,000,000 ticks each make 144 events over the day, the first on the first sample's
  // stamp. The text holds a comma and double quotes, so a CSV field must be quoted and its quotes
  // doubled to carry it.
  for (std::uint64_t t = kStart; t < kStart + kRecords * kStep; t += 600ULL * 10000000ULL) {
    events.InsertSorted(static_cast<std::int64_t>(t), 0, u"Event", u"Pump rate changed, 3 \"bpm\"");
  }
  const krreport::ExportLayout layout = FourTraces();
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string target = (dir / ("bench_export_" + std::to_string(::getpid()) + ".csv")).string();
  const std::filesystem::path plain = dir / ("bench_plain_" + std::to_string(::getpid()) + ".csv");
  std::vector<krreport::CGraphComment*> sorted;
  events.GetSortedByTime(sorted);
  // Built once before the timed loop, so the plain write is timed with no formatting in it. It
  // must take the same set, layout, events and option as the export below, or the two times stop
  // being comparable.
  const std::string text = krreport::BuildGraphCsv(holder.GetActiveSet(), layout, sorted, {true});
  double exportSeconds = 0.0, plainSeconds = 0.0;
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    const bool saved = krreport::SaveExport(target, [&](krreport::ExportOutput& out) {
      // The list is moved into the writer, so each pass sorts a new one, and the sort counts as
      // export time.
      std::vector<krreport::CGraphComment*> due;
      events.GetSortedByTime(due);
      krreport::WriteGraphCsv(out, holder.GetActiveSet(), layout, std::move(due), {true});
    });
    if (!saved) state.SkipWithError("export failed");
    auto middle = std::chrono::steady_clock::now();
    if (!platform::writeFileAtomically(plain, text)) state.SkipWithError("plain write failed");
    auto end = std::chrono::steady_clock::now();
    exportSeconds += Seconds(middle - begin);
    plainSeconds += Seconds(end - middle);
  }
  std::filesystem::remove(target);
  std::filesystem::remove(plain);
  state.counters["export_s"] = exportSeconds / static_cast<double>(state.iterations());
  state.counters["plain_write_s"] = plainSeconds / static_cast<double>(state.iterations());
  // Both sums cover the same passes, so this equals the ratio of the averages: 6 s against 3 s
  // over three passes is 2.0 / 1.0 = 2.
  state.counters["ratio"] = exportSeconds / plainSeconds;  // target: at most 3
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
// The fixed count keeps the library from calling the function again with growing counts, which
// would repeat the long setup. The library's own time covers both writes; the counters separate
// them.
BENCHMARK(ExportBesidePlainWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
