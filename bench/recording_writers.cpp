// The recording writers beside a plain buffered write of the same bytes, in
// one run. Raw: the raw data file's append of one data type 0 record (one
// write of 100 bytes, as the recording makes it) beside fwrite and fflush of
// the same 100 bytes. Text: one second's flush at the fastest line rate (ten
// formatted lines appended to the text file, opened and closed) beside
// fopen, fwrite and fclose of the same bytes; and the formatting of a line
// alone. Target: each writer within 2x of its plain write, and at least 100x
// the logger's highest sample rate (50 records a second, ten text lines a
// second).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

#include "Scrivo/recording/TextFileAppend.h"
#include "Scrivo/recording/TextLineFormat.h"
#include "shared/records/RawDataFile.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFile(const char* name) {
  const fs::path dir = fs::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

korvane::SampleRecord Record() {
  korvane::SampleRecord r(0);
  r.SetCode(6);
  r.SetStamp(133000000000000000ULL);
  r.SetF64(12, 1234.5);
  r.SetF64(32, 5600.25);
  return r;
}

void BM_RawAppend(benchmark::State& state) {
  const fs::path path = BenchFile("raw.krr");
  korvane::RawDataFile file;
  file.Create(path, 0);
  const korvane::SampleRecord r = Record();
  for (auto _ : state) benchmark::DoNotOptimize(file.Append(r));
  state.SetItemsProcessed(state.iterations());
  file.Close();
  fs::remove(path);
}
BENCHMARK(BM_RawAppend);

void BM_RawPlainBufferedWrite(benchmark::State& state) {
  const fs::path path = BenchFile("plain.krr");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  const korvane::SampleRecord r = Record();
  for (auto _ : state) {
    std::fwrite(r.Data(), r.Size(), 1, file);
    std::fflush(file);
  }
  state.SetItemsProcessed(state.iterations());
  std::fclose(file);
  fs::remove(path);
}
BENCHMARK(BM_RawPlainBufferedWrite);

scrivo::TextLineFormatter Formatter() {
  scrivo::TextFormatOptions o;
  o.columns = {0, 1, 2, 3, 4, 5, 7};
  o.factors = scrivo::ApplyUnitFactors(o.units);
  scrivo::TextLineFormatter format(o, 0.1f);
  format.FixTimeBase(133000000000000000ULL);
  return format;
}

std::deque<std::string> TenLines() {
  scrivo::TextLineFormatter format = Formatter();
  std::deque<std::string> lines;
  korvane::SampleRecord r = Record();
  for (int i = 0; i < 10; ++i) {
    lines.push_back(format.FormatTextLine(r) + "\t1.250\r\n");
    format.AdvanceFraction();
  }
  return lines;
}

void BM_TextLineFormat(benchmark::State& state) {
  scrivo::TextLineFormatter format = Formatter();
  korvane::SampleRecord r = Record();
  for (auto _ : state) {
    benchmark::DoNotOptimize(format.FormatTextLine(r));
    format.AdvanceFraction();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextLineFormat);

void BM_TextFlushTenLines(benchmark::State& state) {
  const fs::path path = BenchFile("text.txt");
  std::fclose(std::fopen(path.c_str(), "wb"));
  const std::deque<std::string> lines = TenLines();
  for (auto _ : state) {
    std::deque<std::string> buffered = lines;
    benchmark::DoNotOptimize(scrivo::AppendTextLines(path, buffered));
  }
  state.SetItemsProcessed(state.iterations() * 10);
  fs::remove(path);
}
BENCHMARK(BM_TextFlushTenLines);

void BM_TextPlainBufferedWrite(benchmark::State& state) {
  const fs::path path = BenchFile("plain.txt");
  std::string text;
  for (const std::string& line : TenLines()) text += line;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    std::fwrite(text.data(), text.size(), 1, file);
    std::fclose(file);
  }
  state.SetItemsProcessed(state.iterations() * 10);
  fs::remove(path);
}
BENCHMARK(BM_TextPlainBufferedWrite);

}  // namespace

BENCHMARK_MAIN();
