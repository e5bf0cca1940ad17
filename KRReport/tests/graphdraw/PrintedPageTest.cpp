// The printed page: quarter-inch margins, room for the logo, the graph below;
// the same drawing on a 600 dpi page image and in a PDF file.
#include <gtest/gtest.h>

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

#include "KRReport/tests/graphdraw/GraphFixture.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/PrintedPage.h"

namespace krreport::test {
namespace {

// Where the chart frame starts without a logo, in device pixels.
int frameLeft(int dpi) { return RoundHalfUp(dpi * 0.25) + dpi / 8; }
int frameTop(int dpi) {
  return 2 * RoundHalfUp(dpi * 0.125) + RoundHalfUp(dpi * 0.75) + RoundHalfUp(dpi * 0.125);
}

// First dark pixel along a row (from the left) or a column (from the top).
int firstDark(const QImage& image, int fixed, bool alongRow) {
  const int end = alongRow ? image.width() : image.height();
  for (int i = 0; i < end; ++i) {
    if (qGray(alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i)) < 160) return i;
  }
  return -1;
}

TEST(PrintedPage, MarginsAndLogoRoomAt600Dpi) {
  auto data = SyntheticRecording(600, 10'000'000);
  auto graph = FourTraceGraph(*data);
  QImage page(4250, 5500, QImage::Format_RGB32);  // a 600 dpi page
  page.setDotsPerMeterX(static_cast<int>(600 / 0.0254 + 0.5));
  page.setDotsPerMeterY(static_cast<int>(600 / 0.0254 + 0.5));
  PrintGraph(*graph, page, {0, 0, page.width(), page.height()}, nullptr, 1.0);
  EXPECT_EQ(graph->m_rcFrame.left, frameLeft(600));
  EXPECT_EQ(graph->m_rcFrame.top, frameTop(600));
  EXPECT_EQ(graph->m_rcFrame.right, page.width() - frameLeft(600));
  EXPECT_EQ(firstDark(page, graph->m_rcFrame.top + 200, true), frameLeft(600));
}

TEST(PrintedPage, PdfPageShowsTheFrameWhereTheLayoutPutsIt) {
  const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
  if (gs.isEmpty()) GTEST_SKIP() << "no Ghostscript to turn the PDF into an image";
  auto data = SyntheticRecording(600, 10'000'000);
  auto graph = FourTraceGraph(*data);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("graph.pdf")),
                png = dir.filePath(QStringLiteral("graph.png"));
  {
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    PrintGraph(*graph, writer, {0, 0, writer.width(), writer.height()}, nullptr, 1.0);
  }
  QProcess::execute(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                         QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r150"),
                         QStringLiteral("-sOutputFile=") + png, pdf});
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  // KORVANE_GRAPH_PDF_PNG=file.png keeps the page image to look at.
  if (const char* keep = std::getenv("KORVANE_GRAPH_PDF_PNG")) image.save(QString::fromLocal8Bit(keep));
  EXPECT_NEAR(image.width(), 1275, 1);  // 8.5 in at 150 dpi
  // The frame at 600 dpi device pixels, a quarter of that here.
  const double scale = 150.0 / 600.0;
  EXPECT_NEAR(firstDark(image, image.height() / 2, true), frameLeft(600) * scale, 1.5);
  EXPECT_NEAR(firstDark(image, image.width() / 2, false), frameTop(600) * scale, 1.5);
}

}  // namespace
}  // namespace krreport::test
