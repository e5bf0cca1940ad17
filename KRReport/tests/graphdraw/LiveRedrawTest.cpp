// The live view's redraw between ticks: drawing only the new samples onto
// the last picture gives the picture of a whole redraw, and any other change
// of the page asks for a whole redraw.
#include <gtest/gtest.h>

#include <algorithm>

#include "KRReport/tests/graphdraw/GraphFixture.h"
#include "KRReport/ui/graphdraw/LiveRedraw.h"
#include "platform/gui/GdiPainter.h"

namespace krreport {
namespace {

constexpr FileTime64 kInterval = 500'000;  // 20 Hz
constexpr FileTime64 kHour = 3600LL * 10'000'000LL;

// Pixels that differ, except where both are of the pattern colours (COLORREFs).
int DifferingPixels(const QImage& a, const QImage& b, std::vector<platform::COLORREF> pattern) {
  auto ofPattern = [&](QRgb pixel) {
    return std::find(pattern.begin(), pattern.end(), platform::colorRefFromRgb(pixel)) != pattern.end();
  };
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && !(ofPattern(a.pixel(x, y)) && ofPattern(b.pixel(x, y)))) ++count;
  return count;
}

struct LiveRedrawTest : ::testing::Test {
  void SetUp() override {
    data = test::SyntheticRecording(20 * 60 * 20, kInterval);  // twenty minutes
    graph = test::FourTraceGraph(*data);
    graph->SetTimeWindow(kHour);
    picture = test::DrawnPage(*graph, 1200, 800, 96);
    redraw.NoteWholeDraw(*graph, Key());
  }
  std::vector<std::uint8_t> Key() { return LiveRedraw::PageKey(*graph, {0, 0, 1200, 800}, 0); }

  std::unique_ptr<CReportData> data;
  std::unique_ptr<CGraph> graph;
  QImage picture;
  LiveRedraw redraw;
};

TEST_F(LiveRedrawTest, NewSamplesDrawnOntoTheLastPictureGiveTheWholeRedraw) {
  // Ticks of four samples, then a longer stretch.
  for (int samples : {4, 4, 4, 600}) {
    test::AppendSyntheticSamples(*data, samples, kInterval);
    ASSERT_TRUE(redraw.DrawNewSamples(*graph, picture, Key()));
  }
  const QImage whole = test::DrawnPage(*graph, 1200, 800, 96);
  // The same pixels are on each trace; a dashed or dotted trace's pattern
  // starts over at each tick, so dash and gap may trade places.
  EXPECT_EQ(DifferingPixels(picture, whole, {0xE8E8E8, test::kBlue, test::kMagenta}), 0);
}

TEST_F(LiveRedrawTest, AnythingElseChangedAsksForTheWholePage) {
  test::AppendSyntheticSamples(*data, 4, kInterval);
  graph->m_axis[0].UpperLimit = 3000;  // rescaled
  EXPECT_FALSE(redraw.DrawNewSamples(*graph, picture, Key()));
  graph->m_axis[0].UpperLimit = 2500;
  graph->SetTimeWindow(2 * kHour);  // the window moved
  EXPECT_FALSE(redraw.DrawNewSamples(*graph, picture, Key()));
  graph->SetTimeWindow(kHour);
  EXPECT_FALSE(redraw.DrawNewSamples(*graph, picture, LiveRedraw::PageKey(*graph, {0, 0, 1200, 800}, 1)));
  graph->m_bShowReadout = 1;
  EXPECT_FALSE(redraw.DrawNewSamples(*graph, picture, Key()));
  graph->m_bShowReadout = 0;
  EXPECT_TRUE(redraw.DrawNewSamples(*graph, picture, Key()));
  redraw.Forget();
  EXPECT_FALSE(redraw.DrawNewSamples(*graph, picture, Key()));
}

}  // namespace
}  // namespace krreport
