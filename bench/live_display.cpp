// One 250 ms display update of the logger's main window: nine value labels
// from a sample record, the raw-data list, and four live graph panes holding
// a full one-hour time frame (one record a second, four traces each) that
// each take one new record and are repainted; beside repainting the same
// widgets with unchanged values.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <array>
#include <cstdlib>
#include <memory>

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/display/GraphPanes.h"
#include "Scrivo/display/ValueDisplay.h"
#include "Scrivo/ui/CGraph.h"
#include "Scrivo/ui/CRawDataCtrl.h"

namespace {

using namespace scrivo;

constexpr int kFrameSeconds = 3600;
constexpr std::uint64_t kSecond = 10'000'000;
constexpr std::uint64_t kStart = 134100000000000000ull;
constexpr int kKinds[4] = {kKindDepth, kKindTension, kKindPressure, kKindTemperature};

struct Window {
  Window() {
    host.resize(900, 700);
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = new QLabel(&host);
      values[i]->setGeometry(10, 10 + 40 * static_cast<int>(i), 160, 30);
      values[i]->setStyleSheet("color: white; background: black;");
    }
    raw = new CRawDataCtrl(&host);
    raw->setGeometry(200, 10, 170, 250);
    raw->InsertChannelRows();
    for (std::size_t k = 0; k < panes.size(); ++k) {
      panes[k] = new live::CGraph(&host);
      panes[k]->setGeometry(400, 10 + 160 * static_cast<int>(k), 230, 140);
      panes[k]->Change([](live::GraphTraces& t) {
        t.SetExtent(166, 18);
        for (int kind : kKinds) t.AddTrace(static_cast<std::uint32_t>(kind), 0x0000FF);
        t.SetTimeFrame(kFrameSeconds);
      });
    }
    for (int s = 0; s < kFrameSeconds; ++s) Feed();
    host.show();
  }
  void Feed() {
    ++second;
    for (live::CGraph* pane : panes) {
      pane->Change([this](live::GraphTraces& t) {
        for (int kind : kKinds)
          t.SetCurrentValue(100.0 + (second * 7 + kind) % 50, static_cast<std::uint32_t>(kind));
        t.AddHeader({6, kStart + static_cast<std::uint64_t>(second) * kSecond});
        t.CommitSample();
      });
    }
  }
  void ShowValues() {
    record.SetStamp(kStart + static_cast<std::uint64_t>(second) * kSecond);
    record.SetF64(12, second * 0.5);
    UpdateValueTexts(record, UnitFactors{}, 0, texts);
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i]->setText(QString::fromStdString(texts.values[i]));
    rawRecord.total[0] = static_cast<std::uint32_t>(second);
    raw->UpdateValues(rawRecord);
  }

  QWidget host;
  std::array<QLabel*, kValuePositions> values{};
  CRawDataCtrl* raw = nullptr;
  std::array<live::CGraph*, 4> panes{};
  korvane::SampleRecord record{0};
  korvane::RawAcquisitionRecord rawRecord;
  ValueTexts texts;
  int second = 0;
};

// Made on first use and freed before the application ends (widgets must not
// outlive it).
std::unique_ptr<Window>& WindowSlot() {
  static std::unique_ptr<Window> window;
  return window;
}

Window& TheWindow() {
  std::unique_ptr<Window>& window = WindowSlot();
  if (!window) window = std::make_unique<Window>();
  return *window;
}

void DisplayUpdate(benchmark::State& state) {
  Window& w = TheWindow();
  for (auto _ : state) {
    w.Feed();
    w.ShowValues();
    benchmark::DoNotOptimize(w.host.grab());
  }
}
BENCHMARK(DisplayUpdate)->Unit(benchmark::kMillisecond);

void RepaintUnchanged(benchmark::State& state) {
  Window& w = TheWindow();
  for (auto _ : state) benchmark::DoNotOptimize(w.host.grab());
}
BENCHMARK(RepaintUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  WindowSlot().reset();
  benchmark::Shutdown();
  return 0;
}
