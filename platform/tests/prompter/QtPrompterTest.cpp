/*
 * Checks that Windows-style message box calls become Qt boxes and that the pressed button comes
 * back as the matching result code. messageBox blocks its caller, so a test first arms
 * whenBoxShown, whose timer fires in the running event loop, inspects the box and clicks it. For a
 * call from a Worker thread, the test's own thread has to run the events, which processUntil does.
 * The last tests end such waits from outside through cancelPending and turn workers away with
 * setWorkersRefused.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/gui/QtPrompter.h"

namespace platform {
namespace {

// Widgets may only be touched on the GUI thread, so this is called from there. Hidden boxes are
// passed over.
QMessageBox* visibleBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
      return box;
    }
  }
  return nullptr;
}

// Acts on the first box that appears, from the GUI thread's event loop.
void whenBoxShown(std::function<void(QMessageBox*)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QMessageBox* box = visibleBox()) {
      // Stopped before acting, so that events run by the action cannot fire it a second time. The
      // timer is inside its own signal here, so it is deleted later and not at once.
      timer->stop();
      timer->deleteLater();
      act(box);
    }
  });
  timer->start(5);
}

// Runs the GUI thread's events until `done` or a generous deadline.
bool processUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // Asked once more, so a condition met just at the deadline still counts.
  return done();
}

class Worker {
 public:
  Worker(QtPrompter& prompter, unsigned style)
      : thread_([this, &prompter, style] {
          result_ =
              prompter.messageBox("Korvane box not connected.  Please connect when ready", "Scrivo", style);
          // Set after the result, so whoever sees done() as true can read a finished result().
          done_ = true;
        }) {}
  // Joins, so the box must have been answered, cancelled or refused by then, or the destructor
  // blocks.
  ~Worker() { thread_.join(); }
  bool done() const { return done_; }
  int result() const { return result_; }

 private:
  std::atomic<int> result_{0};
  std::atomic<bool> done_{false};
  // Declared last because members are built in order: the thread starts at once and writes to the
  // two atomics above.
  std::thread thread_;
};

TEST(QtPrompter, BoxShowsTheSuiteTextIconAndButtonsAndReturnsThePressedOne) {
  struct Case {
    unsigned style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton press;
    int result;
  };
  using B = QMessageBox;
  // "first" is the expected default button and "press" the one clicked. They differ in three rows,
  // so a result taken from the default button would be noticed. The two warning styles share one
  // Qt icon.
  const Case cases[] = {
      {mb::OK | mb::ICONINFORMATION, B::Information, B::Ok, B::Ok, B::Ok, mb::IDOK},
      {mb::OKCANCEL | mb::ICONWARNING, B::Warning, B::Ok | B::Cancel, B::Ok, B::Cancel, mb::IDCANCEL},
      {mb::YESNO | mb::ICONQUESTION, B::Question, B::Yes | B::No, B::Yes, B::No, mb::IDNO},
      {mb::YESNOCANCEL, B::NoIcon, B::Yes | B::No | B::Cancel, B::Yes, B::Yes, mb::IDYES},
      {mb::ABORTRETRYIGNORE | mb::ICONSTOP, B::Critical, B::Abort | B::Retry | B::Ignore, B::Abort, B::Ignore,
       mb::IDIGNORE},
      {mb::RETRYCANCEL | mb::ICONEXCLAMATION, B::Warning, B::Retry | B::Cancel, B::Retry, B::Retry,
       mb::IDRETRY},
  };
  QtPrompter prompter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    whenBoxShown([&c](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Cal\u00E9"));
      // The text is passed as Windows-1252, where 0x80 is the euro sign; read as Latin-1 it would
      // be a control character. The tags must stay visible as typed.
      EXPECT_EQ(box->text(), QString::fromUtf8("Temperature 20 \u00B0C <b>not</b> read \u20AC"));
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(box->standardButtons(), c.buttons);
      EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(c.first));
      box->button(c.press)->click();
    });
    EXPECT_EQ(prompter.messageBox("Temperature 20 \xB0"
                                  "C <b>not</b> read \x80",
                                  "Cal\xE9", c.style),
              c.result);
  }
}

// A program that holds its text as UTF-8 says so once; its boxes then show
// every letter. The others' text stays Windows-1252.
TEST(QtPrompter, AProgramHoldingUtf8TextHasItShownWhole) {
  QtPrompter prompter;
  // The setting outlives this prompter, so it is switched back below before the other tests rely
  // on Windows-1252.
  setBoxTextsUtf8(true);
  whenBoxShown([](QMessageBox* box) {
    EXPECT_EQ(box->text(), QStringLiteral("C:\\Данные\\Нет.krg \u00B0C"));
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(prompter.messageBox(boxText(QStringLiteral("C:\\Данные\\Нет.krg \u00B0C")), "KRReport", mb::OK),
            mb::IDOK);
  setBoxTextsUtf8(false);
  // Back in Windows-1252, each Cyrillic letter becomes "?" while the degree sign keeps its single
  // byte.
  EXPECT_EQ(boxText(QStringLiteral("Нет \u00B0C")),
            "??? \xB0"
            "C");
}

TEST(QtPrompter, WorkerBoxIsShownOnTheGuiThreadAndTheWorkerWaitsForIt) {
  QtPrompter prompter;
  Worker worker(prompter, mb::OKCANCEL | mb::ICONEXCLAMATION);
  bool workerWaited = false;
  // Arming after the worker has started is early enough, because no box can appear until this
  // thread runs events.
  whenBoxShown([&](QMessageBox* box) {
    EXPECT_EQ(box->thread(), QApplication::instance()->thread());
    // Read while the box is still open, when messageBox must not have returned yet.
    workerWaited = !worker.done();
    box->button(QMessageBox::Ok)->click();
  });
  ASSERT_TRUE(processUntil([&] { return worker.done(); }));
  EXPECT_TRUE(workerWaited);
  EXPECT_EQ(worker.result(), mb::IDOK);
}

TEST(QtPrompter, CancelEndsTheWaitAndClosesTheBox) {
  for (bool fromGuiThread : {true, false}) {
    SCOPED_TRACE(fromGuiThread);
    QtPrompter prompter;
    Worker worker(prompter, mb::OK);
    whenBoxShown([&](QMessageBox*) {
      if (fromGuiThread) {
        prompter.cancelPending();
      } else {
        // The GUI thread is blocked in join here, so cancelPending must not wait for it, or both
        // would hang.
        std::thread([&] { prompter.cancelPending(); }).join();
      }
    });
    // The worker's return and the closing of the box can come in either order, so both are
    // awaited.
    ASSERT_TRUE(processUntil([&] { return worker.done() && visibleBox() == nullptr; }));
    // The result is IDCANCEL although this box has only an OK button.
    EXPECT_EQ(worker.result(), mb::IDCANCEL);
  }
}

TEST(QtPrompter, StopAbortsTheWaitWhileTheGuiThreadIsBusy) {
  QtPrompter prompter;
  {
    // The GUI thread does not run events here, as when it is joining a worker.
    Worker worker(prompter, mb::YESNO);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!worker.done() && std::chrono::steady_clock::now() < deadline) {
      // Repeated, because the worker may not have reached messageBox when the first call is made.
      prompter.cancelPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(worker.done());
    EXPECT_EQ(worker.result(), mb::IDCANCEL);
  }
  // Delivers whatever the worker had queued for this thread, so that a box still to come would
  // show now.
  QApplication::processEvents();
  EXPECT_EQ(visibleBox(), nullptr);  // the cancelled request never shows its box

  // While workers are refused, messageBox returns to them without the GUI thread, which lets the
  // join below finish.
  prompter.setWorkersRefused(true);
  { Worker refused(prompter, mb::OK); }  // joins without any event being run
  prompter.setWorkersRefused(false);
}

}  // namespace
}  // namespace platform
