#pragma once
// A copy of the running test under another executable name that idles until
// the test closes its input: a process found by its name (a stand-in logger
// "Scrivo", a live program in a slot). Include it in one source file of a
// test executable: it defines the child role "idle".

#include <QProcess>
#include <cstdint>
#include <cstdio>
#include <string>

#include "testsupport/NamedProgram.h"
#include "testsupport/TestEnvironment.h"

KORVANE_CHILD_ROLE(idle) {
  std::printf("ready\n");
  std::fflush(stdout);
  std::getchar();  // until the test closes our input
  return 0;
}

namespace korvane::test {

class NamedIdleProcess {
 public:
  explicit NamedIdleProcess(const std::string& name) {
    process_.start(QString::fromStdString(programNamed(name).string()), {"--child=idle"});
    started_ = process_.waitForStarted() && process_.waitForReadyRead(10000);
  }
  ~NamedIdleProcess() {
    process_.closeWriteChannel();
    process_.waitForFinished(10000);
  }
  NamedIdleProcess(const NamedIdleProcess&) = delete;
  NamedIdleProcess& operator=(const NamedIdleProcess&) = delete;

  bool Started() const { return started_; }
  std::uint32_t Pid() const { return static_cast<std::uint32_t>(process_.processId()); }

 private:
  QProcess process_;
  bool started_ = false;
};

}  // namespace korvane::test
