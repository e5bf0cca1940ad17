/*
 * Runs a piece of work on its own thread while a local event loop keeps the window thread alive
 * behind a progress dialog. The two threads meet only in ReadState: the worker stores its counts
 * and checks the cancel flag at each progress report, and a timer copies the counts to the bar.
 * Run joins the worker before it returns, so the locals the worker refers to outlive it.
 */
#include "KRReport/ui/OpenProgress.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "platform/process/TerminationSignals.h"

namespace krreport {
namespace {

constexpr int kSteps = 1000;
constexpr int kMomentMs = 500;
constexpr int kPollMs = 40;

// What the worker and the window thread share.
struct ReadState {
  std::atomic<std::uint64_t> done{0};
  std::atomic<std::uint64_t> total{0};
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  std::exception_ptr failure;  // written by the worker before `finished`
};

// Keeps the operator's input and close requests away from every window but
// the progress bar while the read runs.
class InputHold : public QObject {
 public:
  explicit InputHold(const QWidget& allowed) : m_allowed(allowed) { qApp->installEventFilter(this); }
  ~InputHold() override { qApp->removeEventFilter(this); }
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (!IsHeld(event->type())) return false;
    const auto* widget = qobject_cast<const QWidget*>(target);
    if (widget != nullptr && (widget == &m_allowed || m_allowed.isAncestorOf(widget))) return false;
    // A close request counts as granted unless its event is ignored, so filtering it out alone
    // would not keep the window open.
    event->ignore();
    return true;
  }

 private:
  static bool IsHeld(QEvent::Type type) {
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Shortcut:
      case QEvent::Drop:
      case QEvent::Close:
        return true;
      default:
        return false;
    }
  }

  const QWidget& m_allowed;
};

}  // namespace

OpenProgress::OpenProgress(QWidget* owner, QString label) : m_owner(owner), m_label(std::move(label)) {}

void OpenProgress::Run(const Work& work) {
  ReadState state;
  QProgressDialog dialog(m_label, QObject::tr("Cancel"), 0, kSteps, m_owner);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(kMomentMs);
  // Reaching the last step must neither hide nor reset the bar; it stays until Run ends.
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  QObject::connect(&dialog, &QProgressDialog::canceled, [&state] { state.cancel = true; });
  InputHold hold(dialog);

  QEventLoop loop;
  std::thread worker([&state, &work, &loop] {
    const ReadProgress progress = [&state](std::uint64_t done, std::uint64_t total) {
      state.done = done;
      state.total = total;
      // Throwing unwinds the work from inside its own progress call. The exception is stored like
      // any other failure, and Run rethrows it after the join.
      if (state.cancel || platform::terminationSignalled()->load()) throw ReadCancelled();
    };
    try {
      work(progress);
    } catch (...) {
      state.failure = std::current_exception();
    }
    state.finished = true;
    // Queued, because the loop belongs to the window thread and this line runs on the worker.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });

  // The bar follows the read; the loop also ends when the application quits
  // (a termination signal), and the read is then cancelled.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (state.finished) return loop.quit();
    if (platform::terminationSignalled()->load()) state.cancel = true;
    // A total of 0 leaves the bar alone and avoids a division by zero. 300 of 1200 gives step 250;
    // a count beyond the total is clamped to 1000.
    const std::uint64_t total = state.total;
    if (total > 0)
      dialog.setValue(static_cast<int>(std::min<std::uint64_t>(state.done, total) * kSteps / total));
  });
  poll.start(kPollMs);
  dialog.setValue(0);
  // A quit delivered before exec() has no effect, so a read that has already ended skips the loop.
  if (!state.finished) loop.exec();
  // If the loop ended early, this makes the worker stop at its next report instead of holding up
  // the join for the whole read.
  state.cancel = true;
  worker.join();
  if (state.failure) std::rethrow_exception(state.failure);
}

}  // namespace krreport
