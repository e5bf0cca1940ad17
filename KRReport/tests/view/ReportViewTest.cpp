// The report view as the program shows it: a recording opened on the command
// line is drawn with traces in their colours inside the plot, and the live
// timer's refresh follows the data as it grows.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cmath>
#include <filesystem>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/tests/graph/GraphDocument.h"
#include "KRReport/tests/view/ViewFixtures.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "platform/files/WindowsPath.h"
#include "platform/gui/GdiPainter.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "shared/records/DataTypeLayout.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;
using test::OlderFlowRecording;
using test::ScreenImage;
using test::WavyRecording;

// Pixels of a COLORREF inside a rectangle.
int PixelsOf(const QImage& image, const RECT& r, std::uint32_t colorref) {
  const QRgb wanted = qRgb(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
  int count = 0;
  for (int y = std::max(0L, static_cast<long>(r.top)); y < std::min<long>(r.bottom, image.height()); ++y)
    for (int x = std::max(0L, static_cast<long>(r.left)); x < std::min<long>(r.right, image.width()); ++x)
      count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
  return count;
}

struct ReportViewTest : ::testing::Test {
  void SetUp() override { platform::setPrompter(prompter); }
  void TearDown() override {
    app.ExitInstance();
    platform::setPrompter(nullptr);
  }
  CKRReportView* View() { return app.MainFrame()->findChild<CKRReportView*>(); }

  std::shared_ptr<platform::RecordingPrompter> prompter = std::make_shared<platform::RecordingPrompter>();
  CKRReportApp app;
};

TEST_F(ReportViewTest, ARecordingOpenedOnTheCommandLineDrawsItsTracesInTheirColours) {
  const std::string path = WavyRecording(120);
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(path)}));
  CKRReportView* view = View();
  ASSERT_NE(view, nullptr);
  CGraph& graph = *view->GetGraph();

  // The data kind's first quantities, each with a colour and a range of its own.
  std::vector<int> shown;
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot)
    if (graph.m_axis[slot].AxisType != 0) shown.push_back(slot);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_NE(graph.m_axis[shown[0]].Color, graph.m_axis[shown[1]].Color);
  EXPECT_LE(graph.GetWindowStart(), graph.GetDataFirstTime());
  EXPECT_GE(graph.GetWindowEnd(), view->GetDocument().ReportData().m_ftLast);

  QImage image = ScreenImage(1000, 700);
  view->OnDraw(image);
  const RECT plot = graph.m_rcPlot;
  ASSERT_GT(plot.right - plot.left, 300);
  ASSERT_GT(plot.bottom - plot.top, 200);
  for (int slot : shown) {
    SCOPED_TRACE(slot);
    // A trace crossing the plot leaves at least a pixel per few columns.
    EXPECT_GT(PixelsOf(image, plot, graph.m_axis[slot].Color), (plot.right - plot.left) / 4);
  }
}

TEST_F(ReportViewTest, AnOlderFlowRecordingKeepsItsSummedFlowRateTraceAndItsRange) {
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(OlderFlowRecording(90))}));
  CKRReportView* view = View();
  ASSERT_NE(view, nullptr);
  CGraph& graph = *view->GetGraph();
  // The kind's fourth quantity, "Flow Rate", is the rate of both meters summed.
  ASSERT_EQ(graph.m_axis[CGraph::kRightInner].AxisType, 22u);
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_GT(graph.m_axis[slot].UpperLimit, graph.m_axis[slot].LowerLimit);
  }
  EXPECT_DOUBLE_EQ(graph.m_axis[CGraph::kRightInner].LowerLimit, 0.0);
  EXPECT_DOUBLE_EQ(graph.m_axis[CGraph::kRightInner].UpperLimit, 500.0);

  QImage image = ScreenImage(1000, 700);
  view->OnDraw(image);
  const RECT plot = graph.m_rcPlot;
  // The summed rate, 75 .. 375 L/min, crosses the plot.
  EXPECT_GT(PixelsOf(image, plot, graph.m_axis[CGraph::kRightInner].Color), (plot.right - plot.left) / 2);

  // The graph file stores the range.
  const std::filesystem::path dir = korvane::test::makeTempDir("olderflowsave");
  ASSERT_TRUE(view->GetDocument().WriteGraphFile(platform::storedPath(dir / "Flow.krg")));
  graphfixtures::GraphDocument saved;
  ASSERT_TRUE(saved.Load(korvane::test::readBytes((dir / "Flow.krg").string())));
  EXPECT_EQ(saved.graph.m_axis[CGraph::kRightInner].AxisType, 22u);
  EXPECT_DOUBLE_EQ(saved.graph.m_axis[CGraph::kRightInner].UpperLimit, 500.0);
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot)
    EXPECT_EQ(saved.graph.m_axis[slot].UpperLimit, graph.m_axis[slot].UpperLimit) << slot;
}

TEST_F(ReportViewTest, PaintingLeavesTheGraphAsItIs) {
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(WavyRecording(60))}));
  CKRReportView* view = View();
  ASSERT_NE(view, nullptr);
  CGraph& graph = *view->GetGraph();
  // Eight job entries: storing the graph record puts the mirror into entry 7.
  graph.m_aryDetails.resize(8);
  graph.m_aryDetails[CGraph::kSerialNumber] = u"SN-1207";
  graph.m_strJobMirror = u"older text";
  view->resize(800, 560);
  view->grab();
  view->resize(900, 600);
  view->grab();
  EXPECT_EQ(graph.m_aryDetails[CGraph::kSerialNumber], u"SN-1207");
  EXPECT_EQ(graph.m_strJobMirror, u"older text");
}

TEST_F(ReportViewTest, TheWidgetPaintsTheSamePictureThroughItsBackBuffer) {
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(WavyRecording(60))}));
  CKRReportView* view = View();
  ASSERT_NE(view, nullptr);
  view->resize(800, 560);
  const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const CGraph& graph = *view->GetGraph();
  EXPECT_GT(PixelsOf(shown, graph.m_rcPlot, graph.m_axis[0].Color), 20);
  // A minimised window keeps its buffer; the next paint still draws.
  view->resize(0, 0);
  view->resize(800, 560);
  EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
}

TEST_F(ReportViewTest, SavingAPdfPrintsThePageWithQuarterInchMargins) {
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(WavyRecording(60))}));
  CKRReportView* view = View();
  ASSERT_NE(view, nullptr);
  const std::string pdf = (korvane::test::makeTempDir("viewpdf") / "Graph.pdf").string();
  ASSERT_TRUE(view->SavePdf(QString::fromStdString(pdf)));
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
  // At 600 dpi: a quarter inch each side and the graph's own eighth; below
  // the top margins and the room of a logo; no logo file, so no message.
  const CGraph& graph = *view->GetGraph();
  EXPECT_EQ(graph.m_rcFrame.left, 150 + 75);
  EXPECT_EQ(graph.m_rcFrame.right, 5100 - 150 - 75);
  EXPECT_EQ(graph.m_rcFrame.top, 2 * 75 + 450 + 75);
  EXPECT_TRUE(prompter->texts().empty());
}

TEST_F(ReportViewTest, ALogoFileWithoutAPictureSaysSoAndThePageStillPrints) {
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(WavyRecording(30))}));
  const std::filesystem::path dir = korvane::test::makeTempDir("viewlogo");
  korvane::test::writeBytes((dir / "Logo.PNG").string(),
                            ByteBuilder().raw({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));
  app.m_settings.m_strLogoFile = platform::windows1252ToUtf16(platform::storedPath(dir / "Logo.PNG"));
  CKRReportView* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->SavePdf(QString::fromStdString((dir / "Graph.pdf").string())));
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Could not load Logo"});
}

}  // namespace
}  // namespace krreport
