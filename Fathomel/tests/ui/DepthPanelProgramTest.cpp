// The real depth panel, offscreen: a termination signal while its first
// start's box is open ends it, and it starts nothing more; one that finds
// its files' folder gone logs the failed write and ends; on the simulated
// hardware with no box chosen its depth moves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/settings/EncoderSettingsFile.h"
#include "Fathomel/tests/document/PanelProcessSupport.h"
#include "platform/files/WindowsPath.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeSender.h"
#include "platform/tests/ScopedEnv.h"
#include "shared/process/WindowMessages.h"
#include "testsupport/NamedProgram.h"
#include "testsupport/SuiteProgram.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

// A logger stand-in, so the panel finds one running and starts none.
KORVANE_CHILD_ROLE(logger) { return fathomel::test::RunLoggerStandIn(); }

namespace fathomel {
namespace {

using namespace std::chrono_literals;

std::vector<QString> Titles(QProcess& process) {
  std::vector<QString> titles;
  for (const platform::WindowEntry& entry : platform::readWindowList(static_cast<pid_t>(process.processId())))
    titles.push_back(entry.title);
  return titles;
}

TEST(DepthPanelProgram, SigtermWhileTheFirstStartBoxIsOpenEndsItAndStartsNothing) {
  // No encoder file: the panel asks for its settings first.
  std::filesystem::remove(
      platform::nativePath("C:\\Vessikon\\Korvane\\Calibration\\Fathomel\\Fathomel.Encoder"));
  korvane::test::SuiteProgram panel(KORVANE_BIN_DIR, "Fathomel");
  ASSERT_TRUE(panel.process().waitForStarted(5000));
  // The box is listed under the program's name, beside the frame.
  ASSERT_TRUE(korvane::test::within(30s, [&] {
    const std::vector<QString> titles = Titles(panel.process());
    return std::count(titles.begin(), titles.end(), QString("Fathomel")) == 1 && titles.size() == 2;
  }));
  panel.process().terminate();
  ASSERT_TRUE(panel.process().waitForFinished(20000));
  EXPECT_EQ(panel.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(panel.process().exitCode(), 0);
  // Nor was the logger started (it would start gauge programs in turn).
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(platform::noticeProcessesNamed("Scrivo", false).empty());
}

// The panel's settings (1000 pulses a turn, no box to ask for them) and a
// logger stand-in running, so that the panel starts without a box and
// starts no logger of its own.
bool PrepareAStartWithALogger(QProcess& logger) {
  CKorvaneApp::CreateFolders();
  EncoderSettings settings = EncoderSettings::Defaults();
  settings.m_primary.m_nPulsesPerRev = 1000;
  settings.m_primary.m_dMinimumDepth = 0;
  if (!SaveEncoderFile("C:\\Vessikon\\Korvane\\Calibration\\Fathomel\\Fathomel.Encoder", settings,
                       [](const std::string&) {}))
    return false;
  logger.start(QString::fromStdString(korvane::test::programNamed("Scrivo").string()), {"--child=logger"});
  return logger.waitForStarted() && logger.waitForReadyRead(10000);
}

// Everything the panel's message logs hold.
std::string MessageLogs() {
  std::string text;
  std::error_code ec;
  for (const auto& file : std::filesystem::directory_iterator(platform::nativePath("C:\\FathomelMSG"), ec)) {
    std::ostringstream contents;
    contents << std::ifstream(file.path()).rdbuf();
    text += contents.str();
  }
  return text;
}

// Started with a logger and then sent SIGTERM once its folder is gone (as a
// removed or full disk would leave it): the close cannot write the display
// file, and no box waits for an answer that nobody gives; the panel's log
// tells of the failed write.
TEST(DepthPanelProgram, SigtermWithItsFolderGoneLogsTheFailedWriteAndEnds) {
  QProcess logger;
  ASSERT_TRUE(PrepareAStartWithALogger(logger));
  const platform::test::ScopedEnv simulatedEncoderBox("KORVANE_HID_FAKE_BOX", std::nullopt);
  korvane::test::SuiteProgram panel(KORVANE_BIN_DIR, "Fathomel");
  ASSERT_TRUE(panel.process().waitForStarted(5000));
  // Running: its depth is published.
  ASSERT_TRUE(korvane::test::within(30s, [] { return test::PublishedDepth() != 0.0; }));

  std::filesystem::remove_all(platform::nativePath("C:\\Vessikon"));
  panel.process().terminate();
  EXPECT_TRUE(panel.process().waitForFinished(10000)) << "waits on a box";
  EXPECT_EQ(panel.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(panel.process().exitCode(), 0);
  EXPECT_NE(MessageLogs().find("[Fathomel] Cannot Write Gauge File"), std::string::npos) << MessageLogs();
  platform::postMessage(static_cast<pid_t>(logger.processId()), korvane::WM_CLOSE, 0, 0);
  EXPECT_TRUE(logger.waitForFinished(10000));
}

// The README's run command on a fresh machine names no simulated box: the
// panel takes the simulated encoder box, so its depth moves.
TEST(DepthPanelProgram, WithNoBoxChosenTheSimulatedEncoderBoxMovesTheDepth) {
  QProcess logger;
  ASSERT_TRUE(PrepareAStartWithALogger(logger));

  ::unsetenv("KORVANE_HID_FAKE_BOX");
  korvane::test::SuiteProgram panel(KORVANE_BIN_DIR, "Fathomel");
  ASSERT_TRUE(panel.process().waitForStarted(5000));
  ASSERT_TRUE(korvane::test::within(30s, [] { return test::PublishedDepth() > 0.05; }));
  const double first = test::PublishedDepth();
  EXPECT_TRUE(korvane::test::within(10s, [&] { return test::PublishedDepth() > first; }));

  panel.process().terminate();
  EXPECT_TRUE(panel.process().waitForFinished(20000));
  platform::postMessage(static_cast<pid_t>(logger.processId()), korvane::WM_CLOSE, 0, 0);
  EXPECT_TRUE(logger.waitForFinished(10000));
}

}  // namespace
}  // namespace fathomel
