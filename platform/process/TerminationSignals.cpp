#include "platform/process/TerminationSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/messagebox/Prompter.h"

namespace platform {
inline namespace process {
namespace {

int signalPipe[2] = {-1, -1};
bool terminating = false;            // touched on the application's thread only
std::atomic<bool> signalled{false};  // set in the handler (lock-free, so async-signal-safe)

// Interrupts whatever the thread was doing: errno is that code's, not ours
// (a full pipe's EAGAIN must not leak into it).
void onSignal(int) {
  const int saved = errno;
  signalled.store(true);
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

bool terminationRequested() { return terminating; }

const std::atomic<bool>* terminationSignalled() { return &signalled; }

int execUnlessTerminated() { return terminating ? 0 : QCoreApplication::exec(); }

void quitOnTerminationSignals(QCoreApplication& app, std::function<void()> beforeQuit) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
    return;
  }
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, beforeQuit = std::move(beforeQuit)] {
    char buffer[16];
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    terminating = true;
    endMessageBoxes();
    if (beforeQuit) beforeQuit();
    app.quit();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    ::sigaction(sig, &action, nullptr);
  }
}

}  // namespace process
}  // namespace platform
