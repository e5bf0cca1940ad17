// The real report program: a termination signal while a box raised by a
// file named on its command line is open (the file opens before the program's
// loop runs) closes the box and ends the program.
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/notices/NoticeDirectory.h"
#include "testsupport/SuiteProgram.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

namespace krreport {
namespace {

using namespace std::chrono_literals;

TEST(ReportTermination, SigtermWhileTheBoxOfADamagedGraphFileIsOpenEndsTheProgram) {
  const std::filesystem::path damaged = korvane::test::makeTempDir("damaged") / "Damaged.krg";
  std::ofstream(damaged) << "no graph in here";
  korvane::test::SuiteProgram report(KORVANE_BIN_DIR, "KRReport",
                                     QStringList{QString::fromStdString(damaged.string())});
  ASSERT_TRUE(report.process().waitForStarted(5000));
  // The box is listed under the program's name beside the frame.
  ASSERT_TRUE(korvane::test::within(20s, [&] {
    return platform::readWindowList(static_cast<pid_t>(report.process().processId())).size() == 2u;
  }));
  report.process().terminate();
  ASSERT_TRUE(report.process().waitForFinished(10000)) << "waits on the box";
  EXPECT_EQ(report.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(report.process().exitCode(), 0);
}

}  // namespace
}  // namespace krreport
