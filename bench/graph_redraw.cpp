// Redrawing a graph of an eight-hour 20 Hz recording (576,000 samples, four
// traces) on a 1600-pixel-wide back buffer, beside one plain pass reading the
// same samples' times and values. Target: the redraw within 3 times the pass,
// and well under the 200 ms live redraw period.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "KRReport/tests/graphdraw/GraphFixture.h"

namespace {

using namespace krreport;

constexpr int kSamples = 8 * 3600 * 20;
constexpr FileTime64 kInterval = 500'000;  // 50 ms

CReportData& Recording() {
  static const std::unique_ptr<CReportData> data = test::SyntheticRecording(kSamples, kInterval);
  return *data;
}

void PlainPass(benchmark::State& state) {
  CKorvaneData& set = Recording().GetActiveSet();
  const int kinds[] = {kTension, kPressure, kDepth, kTemperature};
  for (auto _ : state) {
    double sum = 0.0;
    for (int kind : kinds) {
      for (int i = 0; i < kSamples; ++i)
        sum += static_cast<double>(set.GetSampleTime(i)) + set.GetValue(i, kind, 0);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(PlainPass)->Unit(benchmark::kMillisecond);

void Redraw(benchmark::State& state) {
  auto graph = test::FourTraceGraph(Recording());
  QImage image(1600, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    RenderGraph(*graph, image, {0, 0, 1600, 1000});
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(Redraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
