#pragma once
// A stand-in for the logger in tests of the gauge programs' notices: this
// same test executable, hard-linked under a name beginning with "Scrivo" and
// started as the child role "logger". Its two top-level windows ("Scrivo" and
// "Engine") print each notice as "<window> <message> <code> <slot>"; WM_CLOSE
// ends it. Include this header in one source file of a test executable.

#include <sys/types.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/notices/NoticeMessage.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeSender.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/tests/PrintedNotices.h"
#include "testsupport/NamedProgram.h"
#include "testsupport/TestEnvironment.h"

KORVANE_CHILD_ROLE(logger) {
  platform::NoticeReceiver receiver;
  platform::NoticeWindow main(receiver, "Scrivo");
  platform::NoticeWindow engine(receiver, "Engine");
  platform::test::printNoticesAndQuitOnClose({&main, &engine});
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}

namespace platform::test {

struct NoticeLogger {
  QProcess process;
  pid_t pid = 0;
  bool start(const std::string& name) {
    process.start(QString::fromStdString(korvane::test::programNamed(name).string()), {"--child=logger"});
    if (!process.waitForStarted() || !process.waitForReadyRead(10000)) return false;
    pid = static_cast<pid_t>(process.processId());
    return process.readLine().trimmed() == "ready";
  }
  std::vector<std::string> linesAfterClose() {
    platform::postMessage(pid, platform::kWmClose, 0, 0);
    process.waitForFinished(10000);
    std::vector<std::string> lines;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
      if (!line.isEmpty()) lines.push_back(line.toStdString());
    }
    return lines;
  }
};

}  // namespace platform::test
