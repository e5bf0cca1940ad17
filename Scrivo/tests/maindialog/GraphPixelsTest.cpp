// The live pane as drawn for the screen against the same pane drawn wholly
// by the raster engine (a clip keeps every line there): the same pixels
// for every kind of trace the feed gives, every colour the data types
// graph in, and several stretches.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/channels/DataType.h"
#include "Scrivo/ui/CGraph.h"

namespace scrivo::test {
namespace {

// Feeds each trace case into a pane once and draws the result twice at three sizes: by the pane's
// own Render and by EngineOnly, which runs PaintGraph on the same traces under a clip. The two
// images must be equal pixel for pixel. The pane is filled before either drawing and not changed
// between them, so a difference comes from the drawing alone.
constexpr std::uint64_t kStart = 134100000000000000ull;
constexpr std::uint64_t kSecond = 10'000'000;

QImage EngineOnly(const live::CGraph& pane, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  platform::GdiPainter dc(image);
  dc.qPainter().setClipRect(QRect(QPoint(0, 0), size));
  pane.Read([&](const live::GraphTraces& traces) {
    live::PaintGraph(dc, traces, size);
    return 0;
  });
  return image;
}

// The set drops colours shared by several rows and leaves them in numeric order, so each gets one
// trace in the "every colour" case.
std::vector<std::uint32_t> GraphColours() {
  std::set<std::uint32_t> colours;
  for (int type = kRegular; type <= kPressTempTach; ++type)
    for (const ChannelRow& row : ChannelRowsOf(type)) colours.insert(row.crColour);
  return {colours.begin(), colours.end()};
}

// The value of trace `trace` at second `s`; NaN leaves the second out.
using Values = std::function<double(int s, int trace)>;

struct TraceCase {
  const char* what;
  int timeFrame;
  int seconds;
  int traces;
  Values value;
};

void Feed(live::CGraph& pane, const TraceCase& c, const std::vector<std::uint32_t>& colours) {
  pane.Change([&](live::GraphTraces& t) {
    t.SetExtent(166, 18);
    for (int k = 0; k < c.traces; ++k)
      t.AddTrace(static_cast<std::uint32_t>(kKindDepth + k),
                 colours[static_cast<std::size_t>(k) % colours.size()]);
    t.SetTimeFrame(c.timeFrame);
    for (int s = 0; s < c.seconds; ++s) {
      // Trace 0 decides for all: a NaN there skips the second's header and commit, while s goes
      // on, so the next stamp shows the gap.
      if (std::isnan(c.value(s, 0))) continue;
      for (int k = 0; k < c.traces; ++k)
        t.SetCurrentValue(c.value(s, k), static_cast<std::uint32_t>(kKindDepth + k));
      t.AddHeader({6, kStart + static_cast<std::uint64_t>(s) * kSecond});
      t.CommitSample();
    }
    // With several traces the second is selected, so the drawing is also compared with a selection
    // set.
    t.m_nSelectedTrace = c.traces > 1 ? 1 : -1;
  });
}

TEST(CGraphPixels, EveryTraceShapeDrawsTheEnginesPixels) {
  const std::vector<std::uint32_t> colours = GraphColours();
  const int every = static_cast<int>(colours.size());
  // "gaps" leaves out seconds 601 to 1799 and, after 2400, all but multiples of 3. "the hour
  // wrapping" feeds 4834 s into a 3600 s frame, "thirty seconds" 45 into 30.
  const TraceCase cases[] = {
      {"flat", 3600, 3600, 4, [](int, int k) { return 50.0 + k; }},
      {"steep up and down", 3600, 3600, 4, [](int s, int k) { return s % 2 ? 0.0 : 1000.0 + k; }},
      {"sawtooth", 3600, 3600, 4, [](int s, int k) { return 100.0 + (s * 7 + k) % 50; }},
      {"slow wave", 3600, 3600, 3, [](int s, int k) { return 100.0 * std::sin(s / (200.0 + k)); }},
      {"gaps", 3600, 3600, 4,
       [](int s, int k) { return (s > 600 && s < 1800) || (s > 2400 && s % 3) ? NAN : (s * 13 + k) % 97; }},
      {"off the axis at both edges", 3600, 3600, 2,
       [](int s, int) { return s % 500 == 7   ? 1e12
                               : s % 500 == 9 ? -1e12
                                              : s % 40; }},
      {"one sample", 3600, 1, 4, [](int, int k) { return 10.0 * k; }},
      {"the hour wrapping", 3600, 3600 + 1234, 4, [](int s, int k) { return (s / 60 + k) % 30 * 3.0; }},
      {"thirty seconds", 30, 45, 4, [](int s, int k) { return (s * (k + 3)) % 17; }},
      {"every colour", 3600, 3600, every, [](int s, int k) { return (s + 37 * k) % 200; }},
  };
  for (const TraceCase& c : cases) {
    live::CGraph pane;
    Feed(pane, c, colours);
    // 166 by 18 is the extent set in Feed; the other two sizes stretch it.
    for (QSize size : {QSize(230, 140), QSize(166, 18), QSize(500, 97)}) {
      const QImage drawn = pane.Render(size);
      EXPECT_EQ(drawn, EngineOnly(pane, size)) << c.what << " " << size.width() << "x" << size.height();
    }
  }
}

}  // namespace
}  // namespace scrivo::test
