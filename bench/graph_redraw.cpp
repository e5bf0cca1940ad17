// Redrawing a graph of an eight-hour 20 Hz recording (576,000 samples, four
// traces) on a 1600-pixel-wide back buffer, beside one plain pass reading the
// same samples' times and values. Target: the redraw within 3 times the pass,
// and well under the 200 ms live redraw period. Then a live tick: the whole
// page drawn again beside only the new samples drawn onto the last picture.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "KRReport/tests/graphdraw/GraphFixture.h"
#include "KRReport/ui/graphdraw/LiveRedraw.h"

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

// The live view between redraw ticks (200 ms, so four new samples at 20 Hz):
// an eight-hour window seven and a half hours into a recording.
struct LiveRecording {
  LiveRecording() : data(test::SyntheticRecording(kSamples - 36'000, kInterval)) {
    graph = test::FourTraceGraph(*data);
    graph->SetTimeWindow(8LL * 3600 * 10'000'000);
    image.fill(Qt::white);
    RenderGraph(*graph, image, kPage);
    redraw.NoteWholeDraw(*graph, LiveRedraw::PageKey(*graph, kPage, 0));
  }
  void Tick() { test::AppendSyntheticSamples(*data, 4, kInterval); }
  static constexpr RECT kPage{0, 0, 1600, 1000};
  std::unique_ptr<CReportData> data;
  std::unique_ptr<CGraph> graph;
  QImage image{1600, 1000, QImage::Format_RGB32};
  LiveRedraw redraw;
};

void LiveTickWholePage(benchmark::State& state) {
  LiveRecording live;
  for (auto _ : state) {
    live.Tick();
    live.image.fill(Qt::white);
    RenderGraph(*live.graph, live.image, LiveRecording::kPage);
    benchmark::DoNotOptimize(live.image.bits());
  }
}
BENCHMARK(LiveTickWholePage)->Unit(benchmark::kMillisecond)->Iterations(50);

void LiveTickNewSamples(benchmark::State& state) {
  LiveRecording live;
  for (auto _ : state) {
    live.Tick();
    const bool drawn = live.redraw.DrawNewSamples(*live.graph, live.image,
                                                  LiveRedraw::PageKey(*live.graph, LiveRecording::kPage, 0));
    if (!drawn) state.SkipWithError("the page changed");
    benchmark::DoNotOptimize(live.image.bits());
  }
}
BENCHMARK(LiveTickNewSamples)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
