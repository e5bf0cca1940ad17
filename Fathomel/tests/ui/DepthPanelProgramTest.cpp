// The real depth panel, offscreen: a termination signal while its first
// start's box is open ends it, and it starts nothing more.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/files/WindowsPath.h"
#include "platform/notices/NoticeDirectory.h"
#include "testsupport/SuiteProgram.h"
#include "testsupport/Within.h"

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

}  // namespace
}  // namespace fathomel
