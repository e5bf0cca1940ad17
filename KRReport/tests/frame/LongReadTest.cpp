// A recording's read runs off the window thread behind a progress bar: the
// program's timers run on while it reads, Cancel keeps the graph as it was,
// and a failed open shows its message with no progress bar left up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/tests/frame/ThreeSampleRecording.h"
#include "KRReport/ui/CKRReportApp.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using namespace std::chrono_literals;

// The program whose reads wait, before each progress report, until the test lets them go on.
struct SlowReadApp : CKRReportApp {
  void RunLongRead(const std::function<void(const ReadProgress&)>& work) override {
    CKRReportApp::RunLongRead([&](const ReadProgress& progress) {
      work([&](std::uint64_t done, std::uint64_t total) {
        while (!released) std::this_thread::sleep_for(1ms);
        progress(done, total);
      });
    });
  }
  std::atomic<bool> released{true};
};

// Notes, at each message, whether a progress bar is still there.
struct BarWatchingPrompter : platform::RecordingPrompter {
  int messageBox(const std::string& text, const std::string& caption, unsigned style) override {
    barsAtMessages.push_back(AnyBar());
    return RecordingPrompter::messageBox(text, caption, style);
  }
  static bool AnyBar() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<QProgressDialog*>(top) != nullptr || !top->findChildren<QProgressDialog*>().empty())
        return true;
    return false;
  }
  std::vector<bool> barsAtMessages;
};

QProgressDialog* ShownBar() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* bar = qobject_cast<QProgressDialog*>(top);
    if (bar == nullptr) bar = top->findChild<QProgressDialog*>();
    if (bar != nullptr && bar->isVisible()) return bar;
  }
  return nullptr;
}

struct LongReadTest : ::testing::Test {
  void SetUp() override { platform::setPrompter(prompter); }
  void TearDown() override {
    app.ExitInstance();
    platform::setPrompter(nullptr);
  }
  CKRReportDoc& Active() { return *static_cast<CKRReportDoc*>(app.MainFrame()->GetActiveDocument()); }

  // Opens a three-sample recording and doubles it on disk.
  void OpenAndGrow() {
    const std::string path = test::ThreeSampleRecording("slow", "Slow.krr");
    ASSERT_TRUE(app.InitInstance({QString::fromStdString(path)}));
    korvane::test::Bytes bytes = korvane::test::readBytes(path);
    bytes.insert(bytes.end(), bytes.begin() + 4, bytes.end());
    korvane::test::writeBytes(path, bytes);
  }

  std::shared_ptr<BarWatchingPrompter> prompter = std::make_shared<BarWatchingPrompter>();
  SlowReadApp app;
};

// While the read waits, a timer of the window thread ticks and the bar shows;
// then the read goes on to its end, or is cancelled from the bar.
TEST_F(LongReadTest, TheWindowThreadRunsOnDuringARefreshAndCancelKeepsTheGraph) {
  struct Case {
    bool cancel;
    int samplesAfter;
  };
  OpenAndGrow();
  CKRReportDoc& doc = Active();
  ASSERT_EQ(doc.ReportData().GetSampleCount(), 3);
  for (const Case c : {Case{true, 3}, Case{false, 6}}) {
    SCOPED_TRACE(c.cancel ? "cancelled" : "read to the end");
    app.released = false;
    int ticks = 0;
    bool barShown = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      ++ticks;
      QProgressDialog* bar = ShownBar();
      if (bar == nullptr || ticks < 5) return;
      barShown = true;
      if (c.cancel) bar->findChild<QPushButton*>()->click();
      app.released = true;
    });
    ticker.start(10);
    doc.OnRefresh();
    ticker.stop();
    EXPECT_TRUE(barShown);
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(doc.ReportData().GetSampleCount(), c.samplesAfter);
    EXPECT_TRUE(prompter->texts().empty());
    EXPECT_EQ(ShownBar(), nullptr);
  }
}

TEST_F(LongReadTest, AFailedOpenShowsItsMessageWithNoProgressBarUp) {
  ASSERT_TRUE(app.InitInstance({}));
  const std::filesystem::path huge = test::ThreeSampleRecording("failing", "Huge.krr");
  std::filesystem::resize_file(huge, std::uint64_t{64} << 30);
  EXPECT_EQ(app.OpenNamedFile(QString::fromStdString((huge.parent_path() / "Missing.krr").string())),
            nullptr);
  EXPECT_EQ(app.OpenNamedFile(QString::fromStdString(huge.string())), nullptr);
  ASSERT_EQ(prompter->texts().size(), 2u);
  EXPECT_EQ(prompter->barsAtMessages, (std::vector<bool>{false, false}));
  EXPECT_EQ(app.MainFrame()->Documents().size(), 0u);
}

}  // namespace
}  // namespace krreport
