// A recording written by the logger on the simulated box (data/KRData-logger.krr),
// lengthened to eight hours, drawn on screen and printed to a PDF page: the
// page reads as a chart (traces in their colours inside the frame, the logo
// above it). With KORVANE_SHOT_DIR set, the screen picture and the page
// (through pdftoppm) are left there to be looked at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "KRReport/graph/CGraph.h"
#include "KRReport/tests/view/ViewFixtures.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

constexpr std::int64_t kEightHours = 8LL * 3600 * 10'000'000;

// The records keep their values; their stamps spread over eight hours.
std::string LengthenedLoggerRecording(const std::filesystem::path& folder) {
  std::ifstream in(std::string(KORVANE_TEST_DATA_DIR) + "/KRData-logger.krr", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t size = korvane::DataTypeLayoutOf(0).size;
  const std::size_t count = (bytes.size() - 4) / size;
  auto stampAt = [&](std::size_t i) {
    std::uint64_t stamp = 0;
    std::memcpy(&stamp, bytes.data() + 4 + i * size + 4, 8);
    return stamp;
  };
  const std::uint64_t first = stampAt(0);
  const double factor = static_cast<double>(kEightHours) / static_cast<double>(stampAt(count - 1) - first);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t stamp =
        first + static_cast<std::uint64_t>(static_cast<double>(stampAt(i) - first) * factor);
    std::memcpy(bytes.data() + 4 + i * size + 4, &stamp, 8);
  }
  const std::filesystem::path path = folder / "Long.krr";
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

int PixelsOf(const QImage& image, const RECT& r, std::uint32_t colorref) {
  const QRgb wanted = qRgb(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
  int count = 0;
  for (int y = std::max<int>(0, r.top); y < std::min<int>(r.bottom, image.height()); ++y)
    for (int x = std::max<int>(0, r.left); x < std::min<int>(r.right, image.width()); ++x)
      count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
  return count;
}

TEST(LongRecordingPrintTest, AnEightHourLoggerRecordingDrawsAndPrintsAsAChart) {
  // A world of its own: the logo chosen here is kept in the settings at exit.
  korvane::test::TestWorld world;
  auto prompter = std::make_shared<platform::RecordingPrompter>();
  platform::setPrompter(prompter);
  const std::filesystem::path folder = korvane::test::makeTempDir("long");
  const QString shots = qEnvironmentVariable("KORVANE_SHOT_DIR");
  CKRReportApp app;
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(LengthenedLoggerRecording(folder))}));
  QImage logo(240, 80, QImage::Format_RGB32);
  logo.fill(qRgb(20, 60, 140));
  ASSERT_TRUE(logo.save(QString::fromStdString((folder / "Logo.png").string())));
  app.m_settings.m_strLogoFile = platform::windows1252ToUtf16(platform::storedPath(folder / "Logo.png"));
  auto* view = app.MainFrame()->findChild<CKRReportView*>();
  ASSERT_NE(view, nullptr);
  CGraph& graph = *view->GetGraph();
  EXPECT_GE(graph.GetWindowEnd() - graph.GetWindowStart(), static_cast<FileTime64>(kEightHours));
  // What the crew enters for the job, and the legend.
  graph.m_strTitle = u"Well 7 - Logging Run 2";
  graph.m_strRemark = u"Lengthened from a recording of the simulated box";
  graph.m_aryHeadings = {u"Company:",     u"Lease:",        u"Date:",  u"Calibrated On:",
                         u"Recorded By:", u"Witnessed By:", u"Ticket:"};
  graph.m_aryDetails = {
      u"Korvane Services", u"Lease 12-B", u"December 17, 2026", u"December 1, 2026", u"A. Crew",
      u"B. Witness",       u"T-4471"};
  graph.m_bShowLegend = 1;

  QImage screen = test::ScreenImage(1600, 1000);
  view->OnDraw(screen);
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    if (graph.m_axis[slot].AxisType == 0) continue;
    SCOPED_TRACE(slot);
    // Each trace's colour shows in its scale's labels at the least.
    EXPECT_GT(PixelsOf(screen, graph.m_rcFrame, graph.m_axis[slot].Color), 50);
  }
  if (!shots.isEmpty()) screen.save(shots + "/long-screen.png");

  const QString pdf = QString::fromStdString((folder / "Long.pdf").string());
  ASSERT_TRUE(view->SavePdf(pdf));
  EXPECT_TRUE(prompter->texts().empty());
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  const QString stem = QString::fromStdString((folder / "page").string());
  ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "75", "-png", "-singlefile", pdf, stem}), 0);
  const QImage page(stem + ".png");
  ASSERT_EQ(page.size(), QSize(638, 825));  // Letter at 75 dpi
  // The logo above the chart, five eighths of an inch in, a quarter inch down.
  const int logoX = static_cast<int>(0.625 * 75 + 0.25 * 75) + 4;
  const QRgb inLogo = page.pixel(logoX, static_cast<int>(0.25 * 75 + 0.25 * 75) + 4);
  EXPECT_NEAR(qRed(inLogo), 20, 3);
  EXPECT_NEAR(qGreen(inLogo), 60, 3);
  EXPECT_NEAR(qBlue(inLogo), 140, 3);
  // The chart frame at the quarter-inch margin plus the graph's eighth, below the logo.
  const double scale = 75.0 / 600.0;
  const RECT frame{static_cast<std::int32_t>(graph.m_rcFrame.left * scale),
                   static_cast<std::int32_t>(graph.m_rcFrame.top * scale),
                   static_cast<std::int32_t>(graph.m_rcFrame.right * scale),
                   static_cast<std::int32_t>(graph.m_rcFrame.bottom * scale)};
  EXPECT_NEAR(frame.left, 28, 1);
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    if (graph.m_axis[slot].AxisType == 0) continue;
    SCOPED_TRACE(slot);
    EXPECT_GT(PixelsOf(page, frame, graph.m_axis[slot].Color), 10);
  }
  if (!shots.isEmpty()) page.save(shots + "/long-page.png");
  app.ExitInstance();
  platform::setPrompter(nullptr);
}

}  // namespace
}  // namespace krreport
