// The gauge face on a 512-pixel client area: a full background render (after
// a size or style change) against a display tick (restore the dirty areas,
// draw needles, markers and read-outs). The tick should cost a small fraction
// of the render.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "gauges/framework/GaugeFile.h"
#include "gauges/framework/OGaugeFace.h"
#include "platform/sound/SoundSink.h"

namespace {

using namespace gauges;

struct Face {
  Face() : face(GaugeVariant::Heftor(), sounds), background(512, 512, QImage::Format_RGB32),
           work(512, 512, QImage::Format_RGB32) {
    GaugeFileContents contents = GaugeFile::NoFileDefaults(GaugeVariant::Heftor());
    QImage scratch(512, 512, QImage::Format_RGB32);
    platform::GdiPainter dc(scratch);
    face.ApplyStyle(contents.mainStyle(), contents.mainStyle().logoData, 0.3);
    face.ApplySubStyle(contents.subStyle());
    face.Init(dc, contents.currentGauge());
    face.SetFaceRect(client);
    face.SetMarker(true);
  }
  void Render() {
    platform::GdiPainter dc(background);
    face.DrawBackground(dc);
  }
  void Tick(double value) {
    face.SetValue(value);
    platform::GdiPainter dc(work);
    face.RestoreBackground(client, dc, background);
    face.DrawValues(dc);
  }

  platform::RecordingSoundSink sounds;
  OGaugeFace face;
  QImage background, work;
  platform::GdiRect client{0, 0, 512, 512};
};

void BackgroundRender(benchmark::State& state) {
  Face f;
  for (auto _ : state) {
    f.Render();
    benchmark::DoNotOptimize(f.background.constBits());
  }
}
BENCHMARK(BackgroundRender)->Unit(benchmark::kMicrosecond);

void DisplayTick(benchmark::State& state) {
  Face f;
  f.Render();
  f.Tick(0);
  double value = 0;
  for (auto _ : state) {
    value = value >= 900 ? 0 : value + 7.3;  // the needle moves every tick
    f.Tick(value);
    benchmark::DoNotOptimize(f.work.constBits());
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
