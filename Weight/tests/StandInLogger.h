#pragma once
// A process that stands where the logger stands: a copy of the test
// executable named "Scrivo" in a folder of the test's world, run as the child
// role "logger". It binds its notice socket like the logger and writes each
// WM_GAUGE_NOTIFY it receives as a line "code slot" to a file. Running under
// the logger's name it also keeps the weight program from starting the real
// logger.

#include <QProcess>
#include <QString>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/notices/NoticeSocket.h"
#include "shared/process/WindowMessages.h"
#include "testsupport/TestEnvironment.h"

namespace heftor::test {

// The role's body: call it from KORVANE_CHILD_ROLE(logger) with argv[1] the
// file the notices go to.
inline int RunStandInLogger(char** argv) {
  platform::NoticeSocket socket;
  if (!socket.isOpen()) {
    return 1;
  }
  std::ofstream(argv[1]) << "";  // ready
  for (;;) {
    auto received = socket.waitForNotice(std::chrono::milliseconds(200));
    if (received && received->notice.message == korvane::WM_GAUGE_NOTIFY) {
      std::ofstream(argv[1], std::ios::app)
          << received->notice.wParam << ' ' << received->notice.lParam << '\n'
          << std::flush;
    }
  }
}

class StandInLogger {
 public:
  StandInLogger() {
    const auto folder = korvane::test::makeTempDir("logger");
    const auto executable = folder / "Scrivo";
    std::filesystem::copy_file(korvane::test::selfExecutable(), executable);
    notices_ = folder / "notices.txt";
    process_.setProgram(QString::fromStdString(executable.string()));
    process_.setArguments({"--child=logger", QString::fromStdString(notices_.string())});
    process_.start();
    process_.waitForStarted();
    for (int i = 0; i < 200 && !std::filesystem::exists(notices_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
  ~StandInLogger() {
    process_.kill();
    process_.waitForFinished(5000);
  }
  StandInLogger(const StandInLogger&) = delete;
  StandInLogger& operator=(const StandInLogger&) = delete;

  // The notices received so far, as "code slot".
  std::vector<std::string> Notices() const {
    std::ifstream in(notices_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Waits up to five seconds for `notice`.
  bool WaitFor(const std::string& notice) const {
    for (int i = 0; i < 200; ++i) {
      for (const std::string& line : Notices()) {
        if (line == notice) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

 private:
  QProcess process_;
  std::filesystem::path notices_;
};

}  // namespace heftor::test
