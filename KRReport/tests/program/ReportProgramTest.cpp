// The real report program, offscreen: a plain start, recordings written by the
// real logger on the simulated box opened from the command line, the question
// on closing a modified graph, and the end on SIGTERM, without that question.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include <sys/stat.h>

#include "KRReport/tests/frame/ThreeSampleRecording.h"
#include "platform/files/WindowsPath.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeMessage.h"
#include "platform/notices/NoticeSender.h"
#include "platform/text/Windows1252.h"
#include "shared/files/SuiteFolders.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/SuiteProgram.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

namespace krreport {
namespace {

using namespace std::chrono_literals;
using korvane::test::SuiteProgram;
using korvane::test::within;

std::vector<QString> Titles(QProcess& process) {
  std::vector<QString> titles;
  for (const platform::WindowEntry& entry : platform::readWindowList(static_cast<pid_t>(process.processId())))
    titles.push_back(entry.title);
  return titles;
}

bool Lists(QProcess& process, const QString& title) {
  const std::vector<QString> titles = Titles(process);
  return std::find(titles.begin(), titles.end(), title) != titles.end();
}

std::optional<std::uint32_t> WindowId(QProcess& process, const QString& title) {
  for (const platform::WindowEntry& entry : platform::readWindowList(static_cast<pid_t>(process.processId())))
    if (entry.title == title) return entry.id;
  return std::nullopt;
}

void Close(QProcess& process, std::uint32_t window) {
  ASSERT_TRUE(
      platform::postMessage(static_cast<pid_t>(process.processId()), platform::kWmClose, 0, 0, window));
}

// The logger's first recording on the simulated box, once it holds a few records.
std::filesystem::path RecordWithTheLogger() {
  SuiteProgram scrivo(KORVANE_BIN_DIR, "Scrivo",
                      korvane::test::writeBoxScript("analog 0x800 0xFFF 0 0\nwait 20\nloop\n"));
  EXPECT_TRUE(scrivo.process().waitForStarted(5000));
  std::filesystem::path file;
  within(60s, [&] {
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(platform::nativePath("C:\\Korvane Data"), ec))
      if (entry.path().extension() == ".krr" && entry.file_size(ec) > 400) file = entry.path();
    return !file.empty();
  });
  scrivo.process().terminate();
  EXPECT_TRUE(scrivo.process().waitForFinished(20000));
  return file;
}

TEST(ReportProgram, APlainStartShowsTheFrameAloneAndEndsOnSigterm) {
  SuiteProgram report(KORVANE_BIN_DIR, "KRReport");
  ASSERT_TRUE(report.process().waitForStarted(5000));
  ASSERT_TRUE(within(20s, [&] { return Lists(report.process(), "KRReport"); }));
  EXPECT_EQ(Titles(report.process()), std::vector<QString>{"KRReport"});
  report.process().terminate();
  ASSERT_TRUE(report.process().waitForFinished(10000));
  EXPECT_EQ(report.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(report.process().exitCode(), 0);
}

// Two recordings open in two graph windows titled by the raw file; closing a
// modified one asks to save, and Cancel keeps it open as it was.
TEST(ReportProgram, RecordingsNamedOnTheCommandLineOpenInGraphWindows) {
  const std::filesystem::path first = RecordWithTheLogger();
  ASSERT_FALSE(first.empty()) << "the logger recorded nothing";
  const std::filesystem::path second = first.parent_path() / "Copy.KRR";
  std::filesystem::copy_file(first, second);
  // Titles name the recordings by their stored (Windows) paths.
  const QString firstTitle = "Untitled - " + platform::fromWindows1252(platform::storedPath(first)) + "*";
  const QString secondTitle = "Untitled - " + platform::fromWindows1252(platform::storedPath(second)) + "*";

  SuiteProgram report(
      KORVANE_BIN_DIR, "KRReport",
      QStringList{QString::fromStdString(first.string()), QString::fromStdString(second.string())});
  ASSERT_TRUE(report.process().waitForStarted(5000));
  // The frame names the active (last) graph; each graph window is listed by its title.
  ASSERT_TRUE(within(20s, [&] {
    return Lists(report.process(), "KRReport - " + secondTitle) && Lists(report.process(), firstTitle) &&
           Lists(report.process(), secondTitle);
  }));
  EXPECT_EQ(Titles(report.process()).size(), 3u);

  const std::optional<std::uint32_t> child = WindowId(report.process(), firstTitle);
  ASSERT_TRUE(child);
  Close(report.process(), *child);
  ASSERT_TRUE(within(20s, [&] { return Lists(report.process(), "KRReport"); })) << "no question";
  Close(report.process(), *WindowId(report.process(), "KRReport"));
  ASSERT_TRUE(within(20s, [&] { return !Lists(report.process(), "KRReport"); }));
  EXPECT_TRUE(Lists(report.process(), firstTitle));
  EXPECT_EQ(Titles(report.process()).size(), 3u);
  EXPECT_EQ(report.process().state(), QProcess::Running);

  // SIGTERM ends it without the question, though both graphs are modified.
  report.process().terminate();
  ASSERT_TRUE(report.process().waitForFinished(10000));
  EXPECT_EQ(report.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(report.process().exitCode(), 0);
}

TEST(ReportProgram, AFileThatCannotBeOpenedLeavesNoGraphWindow) {
  const std::filesystem::path missing = korvane::test::makeTempDir("gone") / "Missing.krr";
  SuiteProgram report(KORVANE_BIN_DIR, "KRReport", QStringList{QString::fromStdString(missing.string())});
  ASSERT_TRUE(report.process().waitForStarted(5000));
  // The message box is listed under the program's name beside the frame.
  ASSERT_TRUE(within(20s, [&] { return Lists(report.process(), "KRReport"); }));
  ASSERT_TRUE(within(20s, [&] { return Titles(report.process()).size() == 2u; }));
  EXPECT_EQ(Titles(report.process()), (std::vector<QString>{"KRReport", "KRReport"}));
  Close(report.process(),
        Titles(report.process()).size() == 2u
            ? platform::readWindowList(static_cast<pid_t>(report.process().processId()))[1].id
            : 0);
  ASSERT_TRUE(within(20s, [&] { return Titles(report.process()).size() == 1u; }));
  EXPECT_EQ(Titles(report.process()), std::vector<QString>{"KRReport"});
}

// A recording beyond what can be held (64 GiB on paper, sparse) named after a
// good one: its message shows (a box listed under the program's name), the
// good graph stays open after the box, and SIGTERM ends the program.
TEST(ReportProgram, ARecordingTooLargeToHoldGivesItsMessageAndTheGoodGraphStays) {
  const std::string good = test::ThreeSampleRecording("program", "Good.krr");
  const std::filesystem::path huge = std::filesystem::path(good).parent_path() / "Huge.krr";
  std::filesystem::copy_file(good, huge);
  std::filesystem::resize_file(huge, std::uint64_t{64} << 30);
  const QString goodTitle = "Untitled - " + platform::fromWindows1252(platform::storedPath(good)) + "*";

  SuiteProgram report(KORVANE_BIN_DIR, "KRReport",
                      QStringList{QString::fromStdString(good), QString::fromStdString(huge.string())});
  ASSERT_TRUE(report.process().waitForStarted(5000));
  ASSERT_TRUE(
      within(20s, [&] { return Lists(report.process(), goodTitle) && Lists(report.process(), "KRReport"); }));
  const std::optional<std::uint32_t> box = WindowId(report.process(), "KRReport");
  ASSERT_TRUE(box);
  Close(report.process(), *box);
  ASSERT_TRUE(within(20s, [&] { return !Lists(report.process(), "KRReport"); }));
  EXPECT_TRUE(Lists(report.process(), goodTitle));
  EXPECT_EQ(report.process().state(), QProcess::Running);
  report.process().terminate();
  ASSERT_TRUE(report.process().waitForFinished(10000));
  EXPECT_EQ(report.process().exitStatus(), QProcess::NormalExit);
}

// Hostile files at start beside a good recording: a damaged settings file
// (before the frame shows) and a pipe named like a recording each give their
// message, the good recording opens, the damaged file is kept aside, and
// SIGTERM ends the program at once.
TEST(ReportProgram, ADamagedSettingsFileAndAPipeEachGiveAMessageAndTheGoodGraphOpens) {
  korvane::CreateSuiteFolders();
  const std::filesystem::path settings = platform::nativePath("C:\\Vessikon\\report.kps");
  korvane::test::writeBytes(settings, korvane::test::ByteBuilder().u32(0).u32(0).u32(3).bytes);
  const std::string good = test::ThreeSampleRecording("good", "Good.krr");
  const std::filesystem::path pipe = korvane::test::makeTempDir("pipe") / "x.krr";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const QString graph = "Untitled - " + platform::fromWindows1252(platform::storedPath(good)) + "*";

  SuiteProgram report(KORVANE_BIN_DIR, "KRReport",
                      QStringList{QString::fromStdString(good), QString::fromStdString(pipe.string())});
  ASSERT_TRUE(report.process().waitForStarted(5000));
  ASSERT_TRUE(within(20s, [&] { return Titles(report.process()) == std::vector<QString>{"KRReport"}; }));
  Close(report.process(), *WindowId(report.process(), "KRReport"));  // the settings message
  ASSERT_TRUE(within(20s, [&] {
    return Lists(report.process(), "KRReport - " + graph) && Lists(report.process(), graph) &&
           Lists(report.process(), "KRReport");
  }));
  Close(report.process(), *WindowId(report.process(), "KRReport"));  // the pipe's message
  ASSERT_TRUE(within(20s, [&] { return !Lists(report.process(), "KRReport"); }));
  EXPECT_EQ(Titles(report.process()).size(), 2u);
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(settings.parent_path()))
    keptAside = keptAside || entry.path().filename().string().starts_with("report.damaged-");
  EXPECT_TRUE(keptAside);

  const auto signalled = std::chrono::steady_clock::now();
  report.process().terminate();
  ASSERT_TRUE(report.process().waitForFinished(10000));
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, 5s);
  EXPECT_EQ(report.process().exitCode(), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(settings));
}

}  // namespace
}  // namespace krreport
