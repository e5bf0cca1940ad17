// The gauge face on a 512-pixel client area: a full background render (after
// a size or style change) against a display tick (restore the dirty areas,
// draw needles, markers and read-outs). The tick should cost a small fraction
// of the render.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "gauges/framework/GaugeCanvas.h"
#include "gauges/framework/OGaugeFace.h"
#include "gauges/framework/records/GaugeFile.h"

namespace {

using namespace gauges;

struct Face {
  Face() : face(GaugeVariant::Heftor()), canvas(face, 512) {
    GaugeFileContents contents = GaugeFile::NoFileDefaults(GaugeVariant::Heftor());
    face.ApplyStyle(contents.mainStyle(), contents.mainStyle().logoData, 0.3);
    face.ApplySubStyle(contents.subStyle());
    canvas.InitFace(contents.currentGauge());
    canvas.SetClient({0, 0, 512, 512});
    face.SetMarker(true);
  }
  void Tick(double value) {
    face.SetValue(value);
    canvas.Compose();
  }

  OGaugeFace face;
  GaugeCanvas canvas;
};

void BackgroundRender(benchmark::State& state) {
  Face f;
  for (auto _ : state) {
    f.canvas.RenderBackground();
    benchmark::DoNotOptimize(f.canvas.Background().constBits());
  }
}
BENCHMARK(BackgroundRender)->Unit(benchmark::kMicrosecond);

void DisplayTick(benchmark::State& state) {
  Face f;
  f.canvas.RenderBackground();
  f.Tick(0);
  double value = 0;
  for (auto _ : state) {
    value = value >= 900 ? 0 : value + 7.3;  // the needle moves every tick
    f.Tick(value);
    benchmark::DoNotOptimize(f.canvas.Frame().constBits());
  }
}
BENCHMARK(DisplayTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
