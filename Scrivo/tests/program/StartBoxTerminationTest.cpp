// The real logger: a termination signal that arrives while a box of its start
// is open (a settings file that is not the logger's) closes the box and ends
// the logger.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "Scrivo/settings/SettingsFile.h"
#include "Scrivo/tests/program/LoggerProcess.h"
#include "platform/files/WindowsPath.h"
#include "platform/notices/NoticeDirectory.h"
#include "testsupport/Within.h"
#include "testsupport/WorldTest.h"

namespace scrivo {
namespace {

using namespace std::chrono_literals;

class ScrivoStartBox : public korvane::test::WorldTest {};

bool ListsBox(QProcess& process) {
  const std::vector<platform::WindowEntry> windows =
      platform::readWindowList(static_cast<pid_t>(process.processId()));
  return std::any_of(windows.begin(), windows.end(),
                     [](const platform::WindowEntry& entry) { return entry.title == "Scrivo"; });
}

TEST_F(ScrivoStartBox, SigtermWhileTheBoxIsOpenEndsTheLogger) {
  const std::filesystem::path settings = platform::nativePath(kSettingsFilePath);
  std::filesystem::create_directories(settings.parent_path());
  std::ofstream(settings) << "not the logger's settings";
  test::ScrivoProcess scrivo(korvane::test::writeBoxScript("analog 0x800 0x800 0 0\nwait 20\nloop\n"));
  ASSERT_TRUE(scrivo.process().waitForStarted(5000));
  ASSERT_TRUE(korvane::test::within(30s, [&] { return ListsBox(scrivo.process()); })) << "no box";

  EXPECT_TRUE(scrivo.EndsCleanlyOnTerminate());
  EXPECT_EQ(test::recordedEventLines("Scrivo closed!").size(), 1u);
}

}  // namespace
}  // namespace scrivo
