// In an executable of its own: the handlers stay installed for the process.
// What a signal leaves behind lasts for the rest of a process, so the tests
// of the message boxes at a termination run in child processes (death tests).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/QtPrompter.h"
#include "platform/messagebox/Prompter.h"
#include "platform/process/TerminationSignals.h"

namespace platform {
namespace {

// The handler runs in the middle of other code: whatever errno that code
// had must be there when it goes on, also once the handler's pipe is full
// and its write fails.
TEST(TerminationSignals, TheHandlerLeavesErrnoAsItFoundIt) {
  quitOnTerminationSignals(*QCoreApplication::instance());
  for (int i = 0; i < 20000; ++i) {
    errno = EDOM;
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_EQ(errno, EDOM) << "after signal " << i;
  }
}

// The lines of the unshown-box log, from any thread.
class UnshownBoxes {
 public:
  UnshownBoxes() {
    setUnshownBoxLog([this](const std::string& line) {
      std::lock_guard<std::mutex> guard(lock_);
      lines_.push_back(line);
    });
  }
  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

// A child that still runs after 10 s waits on something: it fails.
void endAfterTenSeconds() {
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(10));
    std::fputs("still running after 10 s\n", stderr);
    std::_Exit(3);
  }).detach();
}

bool check(bool holds, const char* what) {
  if (!holds) std::fprintf(stderr, "failed: %s\n", what);
  return holds;
}

// Once the boxes have ended, a box is not shown: its text goes to the log
// under its caption, and it answers as its close button would.
int BoxesAfterTheEnd() {
  ScopedRecordingPrompter prompter;
  UnshownBoxes log;
  setApplicationName("Fathomel");
  bool ok = check(messageBox("Shown", mb::YESNO) == mb::IDYES, "a box before the end is shown");
  endMessageBoxes();
  ok = check(messageBoxesEnded(), "ended") && ok;
  struct Case {
    unsigned style;
    int answer;
  };
  const Case cases[] = {{mb::OK | mb::ICONEXCLAMATION, mb::IDOK}, {mb::OKCANCEL, mb::IDCANCEL},
                        {mb::YESNOCANCEL, mb::IDCANCEL},          {mb::YESNO | mb::ICONQUESTION, mb::IDNO},
                        {mb::RETRYCANCEL, mb::IDCANCEL},          {mb::ABORTRETRYIGNORE, mb::IDABORT}};
  for (const Case& c : cases) {
    ok = check(messageBox("Cannot Write Gauge File", c.style) == c.answer, "the close button's answer") && ok;
  }
  messageBox("Temperature Version 1.4", mb::OK, "About Temperature");
  const std::vector<std::string> lines = log.lines();
  ok = check(prompter->texts() == std::vector<std::string>{"Shown"}, "nothing shown after the end") && ok;
  ok = check(lines.size() == 7, "every box logged") && ok;
  ok = check(lines.front() == "[Fathomel] Cannot Write Gauge File", "the program's caption") && ok;
  ok = check(lines.back() == "[About Temperature] Temperature Version 1.4", "the box's own caption") && ok;
  return ok ? 0 : 1;
}

TEST(MessageBoxesEndedDeathTest, ABoxGoesToTheLogAndAnswersAsItsCloseButton) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(BoxesAfterTheEnd()), ::testing::ExitedWithCode(0), "");
}

QMessageBox* visibleBox(const QString& text) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box != nullptr && box->isVisible() && box->text() == text) return box;
  }
  return nullptr;
}

// A signal that comes while the start's box is open, before the program's
// loop runs, with a worker's box open over it: both close with their close
// button's answer, the box asked for next is logged instead, and the loop
// does not run at all.
int SignalDuringTheStartBoxes() {
  endAfterTenSeconds();
  auto prompter = std::make_shared<QtPrompter>();
  setPrompter(prompter);
  UnshownBoxes log;
  quitOnTerminationSignals(*QCoreApplication::instance());
  std::atomic<int> workerAnswer{0};
  std::thread worker([&workerAnswer] { workerAnswer = messageBox("Worker's question", mb::YESNO); });
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, [poll] {
    if (visibleBox("Start box") != nullptr && visibleBox("Worker's question") != nullptr) {
      poll->stop();
      std::raise(SIGTERM);
    }
  });
  poll->start(5);
  const int startAnswer = messageBox("Start box", mb::OKCANCEL);
  worker.join();
  const int laterAnswer = messageBox("Cannot Write Gauge File", mb::RETRYCANCEL | mb::ICONSTOP);
  const int loop = execUnlessTerminated();
  bool ok = check(terminationRequested(), "termination requested");
  ok = check(startAnswer == mb::IDCANCEL, "the start box answers Cancel") && ok;
  ok = check(workerAnswer == mb::IDNO, "the worker's Yes/No box answers No") && ok;
  ok = check(laterAnswer == mb::IDCANCEL, "a later box answers Cancel") && ok;
  ok = check(loop == 0, "no loop") && ok;
  ok = check(log.lines() == std::vector<std::string>{"[Korvane] Cannot Write Gauge File"}, "the log") && ok;
  return ok ? 0 : 1;
}

TEST(MessageBoxesEndedDeathTest, ASignalClosesTheOpenBoxesAndTheLoopDoesNotRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(SignalDuringTheStartBoxes()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
