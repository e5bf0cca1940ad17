// A stand-in gauge program for the logger's tests, copied into a test's
// install folder under a program's name. It writes its arguments, one per
// line, to $KORVANE_STUB_LOG/<its name>.<pid>, lists one window titled with
// its name and ends on WM_CLOSE, unless KORVANE_STUB_IGNORE_CLOSE is set.
// It ends by itself after a minute.
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeSocket.h"

int main(int argc, char** argv) {
  platform::NoticeSocket socket;
  const pid_t pid = ::getpid();
  const std::string name = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  platform::writeWindowList(pid, {{1, QString::fromStdString(name)}});
  if (const char* log = std::getenv("KORVANE_STUB_LOG")) {
    std::ofstream out(std::filesystem::path(log) / (name + "." + std::to_string(pid)));
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  }
  const bool ignoreClose = std::getenv("KORVANE_STUB_IGNORE_CLOSE") != nullptr;
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < end) {
    auto received = socket.waitForNotice(std::chrono::milliseconds(200));
    if (received && received->notice.message == platform::kWmClose && !ignoreClose) break;
  }
  std::filesystem::remove(platform::windowListPath(pid));
  return 0;
}
