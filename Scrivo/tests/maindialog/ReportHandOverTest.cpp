// The logger hands its recording to the real report program as the suite
// does: by the recording's stored path ("C:\Korvane Data\...") on the report
// program's command line. The report program opens it in a graph window.
#include <signal.h>
#include <QAction>
#include <chrono>
#include <filesystem>

#include "Scrivo/tests/maindialog/DialogFixture.h"
#include "Scrivo/ui/CommandIds.h"
#include "platform/files/WindowsPath.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/text/Windows1252.h"
#include "testsupport/Within.h"

namespace scrivo::test {
namespace {

using namespace std::chrono_literals;
using korvane::test::within;

struct ReportHandOver : DialogFixture {
  void SetUp() override {
    box->loadScript("analog 0x800 0x400 0 0\nwait 20\nloop\n");
    // Where the logger looks for the report program first.
    const std::filesystem::path installed = platform::nativePath("C:\\Vessikon\\KRReport.exe");
    std::filesystem::create_directories(installed.parent_path());
    std::filesystem::create_symlink(std::filesystem::path(KORVANE_BIN_DIR) / "KRReport", installed);
  }
  // Ends the report programs this test started (its world lists no others).
  void TearDown() override {
    for (pid_t pid : platform::noticeProcessesNamed("KRReport", false)) {
      ::kill(pid, SIGTERM);
      if (!within(20s, [&] { return !platform::listensForNotices(pid); })) ::kill(pid, SIGKILL);
    }
  }
  std::optional<platform::WindowAddress> report;
};

TEST_F(ReportHandOver, ShowReportOpensTheRecordingInTheReportProgram) {
  CScrivo3Dlg::Services services = Services();
  services.shellOpen = {};  // the desktop's own: the real report program starts
  CScrivo3Dlg dialog(services);
  ASSERT_TRUE(dialog.OnInitDialog());
  const std::string recording = dialog.Core().m_strCurrentRawFile;
  ASSERT_TRUE(recording.starts_with("C:\\Korvane Data\\")) << recording;
  ASSERT_TRUE(Until([&] { return std::filesystem::file_size(platform::nativePath(recording)) >= 4 + 100; }));

  dialog.Command(kCmdShowReport)->trigger();
  // The imported recording's window is titled by its stored path.
  const QString title = "Untitled - " + platform::fromWindows1252(recording) + "*";
  ASSERT_TRUE(within(30s, [&] { return (report = platform::findWindowByTitle(title)).has_value(); }))
      << "no graph window " << title.toStdString();
  // Nothing failed: the frame and the graph window are all the report program shows.
  EXPECT_TRUE(within(10s, [&] { return platform::readWindowList(report->pid).size() == 2u; }));
  dialog.OnClose(false);
}

}  // namespace
}  // namespace scrivo::test
