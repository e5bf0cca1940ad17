/*
 * Shows message boxes for callers on any thread and returns the chosen button as a result code. On
 * the GUI thread messageBox runs the box directly; on another thread it queues a request, posts
 * serve to the GUI thread and sleeps until the request is finished. A request is finished once,
 * either by serve with the user's answer or by cancelPending or closeAll, and whichever comes
 * first decides the result. The mutex guards the requests' outcome and the flags, while the boxes
 * themselves belong to the GUI thread and are closed there.
 */
#include "platform/gui/QtPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"

namespace platform {
inline namespace gui {

// Held through shared_ptr, because calls posted to the GUI thread can run after the prompter is
// gone. A request's text, caption and style are set before it is posted and not changed
// afterwards; finished and result change under the lock.
struct QtPrompter::State {
  struct Request {
    std::string text;
    std::string caption;
    unsigned style = 0;
    bool finished = false;
    int result = mb::IDCANCEL;
    QPointer<QMessageBox> box;  // touched on the GUI thread only
  };

  std::mutex lock;
  std::condition_variable answered;
  std::vector<std::shared_ptr<Request>> pending;
  bool refused = false;
  bool ended = false;                       // closeAll: no box is shown any more
  std::vector<QPointer<QMessageBox>> open;  // GUI thread only, nested boxes included
  QPointer<NoticeReceiver> receiver;        // GUI thread only
};

namespace {

using Request = QtPrompter::State::Request;

QMessageBox::StandardButtons buttonsFor(unsigned style) {
  switch (mb::buttonsOf(style)) {
    case mb::OKCANCEL:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case mb::ABORTRETRYIGNORE:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case mb::YESNOCANCEL:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case mb::YESNO:
      return QMessageBox::Yes | QMessageBox::No;
    case mb::RETRYCANCEL:
      return QMessageBox::Retry | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::StandardButton firstButtonFor(unsigned style) {
  switch (mb::firstButtonResult(style)) {
    case mb::IDABORT:
      return QMessageBox::Abort;
    case mb::IDYES:
      return QMessageBox::Yes;
    case mb::IDRETRY:
      return QMessageBox::Retry;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::Icon iconFor(unsigned style) {
  switch (mb::iconOf(style)) {
    case mb::ICONSTOP:
      return QMessageBox::Critical;
    case mb::ICONQUESTION:
      return QMessageBox::Question;
    case mb::ICONEXCLAMATION:
      return QMessageBox::Warning;
    case mb::ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int resultFor(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return mb::IDOK;
    case QMessageBox::Abort:
      return mb::IDABORT;
    case QMessageBox::Retry:
      return mb::IDRETRY;
    case QMessageBox::Ignore:
      return mb::IDIGNORE;
    case QMessageBox::Yes:
      return mb::IDYES;
    case QMessageBox::No:
      return mb::IDNO;
    default:
      return mb::IDCANCEL;
  }
}

// Boxes need a QApplication (not only a QCoreApplication).
QApplication* guiApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

// Callers must have checked that guiApplication() is not null.
bool onGuiThread() { return QThread::currentThread() == guiApplication()->thread(); }

// Runs the box on the GUI thread; `shown` learns the box while it is open.
// A box closed without a button (by a notice, a cancel or closeAll) answers
// as its close button would.
int runBox(QtPrompter::State& state, const std::string& text, const std::string& caption, unsigned style,
           QPointer<QMessageBox>* shown) {
  QMessageBox box(iconFor(style), shownBoxText(caption), shownBoxText(text), buttonsFor(style),
                  QApplication::activeWindow());
  // Plain text keeps markup characters in the message from being interpreted.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(firstButtonFor(style));
  if (shown != nullptr) {
    *shown = &box;
  }
  if (state.receiver) {
    auto* listed = new NoticeWindow(*state.receiver, box.windowTitle(), &box);
    // Using the box as context drops the connection when the box is destroyed at the end of this
    // function.
    QObject::connect(listed, &NoticeWindow::closeRequested, &box, [&box] { box.done(QDialog::Rejected); });
  }
  state.open.emplace_back(&box);
  // This nested event loop can serve further requests, so boxes may stack up. The caller must not
  // hold the state's lock here, or other threads could neither queue nor cancel.
  box.exec();
  // Removed by value, not from the back, as the list may hold other boxes too.
  std::erase(state.open, QPointer<QMessageBox>(&box));
  QAbstractButton* clicked = box.clickedButton();
  return clicked != nullptr ? resultFor(box.standardButton(clicked)) : mb::closeResult(style);
}

// Must run on the GUI thread. A request whose box is not open yet, or is already gone, has a null
// pointer and is skipped.
void closeBoxes(const std::vector<std::shared_ptr<Request>>& requests) {
  for (const std::shared_ptr<Request>& request : requests) {
    if (request->box) {
      request->box->done(QDialog::Rejected);
    }
  }
}

// The lock is released while the box is open. If another thread cancels between the check and the
// box's appearance, its posted close is handled by the box's own event loop.
void serve(const std::shared_ptr<QtPrompter::State>& state, const std::shared_ptr<Request>& request) {
  {
    std::lock_guard<std::mutex> guard(state->lock);
    if (request->finished) {
      return;  // cancelled before the GUI thread came to it
    }
  }
  int result = runBox(*state, request->text, request->caption, request->style, &request->box);
  std::lock_guard<std::mutex> guard(state->lock);
  // When the request was cancelled while its box was open, the worker already has its result and
  // this one is dropped.
  if (!request->finished) {
    request->finished = true;
    request->result = result;
    std::erase(state->pending, request);
    state->answered.notify_all();
  }
}

}  // namespace

QtPrompter::QtPrompter() : state_(std::make_shared<State>()) {}

QtPrompter::~QtPrompter() { cancelPending(); }

int QtPrompter::messageBox(const std::string& text, const std::string& caption, unsigned style) {
  // Without a GUI the text goes to stderr and the first button is taken as the answer.
  if (guiApplication() == nullptr) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return mb::firstButtonResult(style);
  }
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    if (state_->ended) {
      logUnshownBox(text, caption);
      return mb::closeResult(style);
    }
  }
  // The refused flag is not consulted on this path; it holds back other threads only.
  if (onGuiThread()) {
    return runBox(*state_, text, caption, style, nullptr);
  }
  auto request = std::make_shared<Request>();
  request->text = text;
  request->caption = caption;
  request->style = style;
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    // Tested under the same lock as the push. Otherwise a cancel could slip in between and leave
    // this request waiting with nobody to finish it.
    if (state_->refused || state_->ended) {
      return state_->ended ? mb::closeResult(style) : mb::IDCANCEL;
    }
    state_->pending.push_back(request);
  }
  // This copy outlives the guard below, so the mutex and condition still exist when the worker
  // wakes, even if the prompter is being destroyed.
  std::shared_ptr<State> state = state_;
  QMetaObject::invokeMethod(
      guiApplication(), [state, request] { serve(state, request); }, Qt::QueuedConnection);
  std::unique_lock<std::mutex> guard(state_->lock);
  // Every waiter is woken for any answer, so each checks its own request. One finished before the
  // wait starts returns at once.
  state_->answered.wait(guard, [&] { return request->finished; });
  return request->result;
}

// Workers are released with IDCANCEL straight away, without waiting for their boxes to close.
// Boxes opened directly on the GUI thread are not in the pending list and stay open.
void QtPrompter::cancelPending() {
  std::vector<std::shared_ptr<Request>> cancelled;
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    cancelled.swap(state_->pending);
    for (const std::shared_ptr<Request>& request : cancelled) {
      request->finished = true;
      request->result = mb::IDCANCEL;
    }
    state_->answered.notify_all();
  }
  if (cancelled.empty() || guiApplication() == nullptr) {
    return;
  }
  if (onGuiThread()) {
    closeBoxes(cancelled);
  } else {
    // The captured list keeps the requests, and so their box pointers, alive until the GUI thread
    // gets to them.
    QMetaObject::invokeMethod(
        guiApplication(), [cancelled] { closeBoxes(cancelled); }, Qt::QueuedConnection);
  }
}

// Goes further than cancelPending: ended is never reset, waiting workers get the close result of
// their own style, and boxes opened directly on the GUI thread are closed as well.
void QtPrompter::closeAll() {
  std::vector<std::shared_ptr<Request>> waiting;
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->ended = true;
    waiting.swap(state_->pending);
    for (const std::shared_ptr<Request>& request : waiting) {
      request->finished = true;
      request->result = mb::closeResult(request->style);
    }
    state_->answered.notify_all();
  }
  if (guiApplication() == nullptr) {
    return;
  }
  std::shared_ptr<State> state = state_;
  auto close = [state] {
    // Walks a copy, so that changes to the open list while boxes are closing do not disturb the
    // loop.
    for (const QPointer<QMessageBox>& box : std::vector<QPointer<QMessageBox>>(state->open)) {
      if (box) {
        box->done(QDialog::Rejected);
      }
    }
  };
  if (onGuiThread()) {
    close();
  } else {
    QMetaObject::invokeMethod(guiApplication(), close, Qt::QueuedConnection);
  }
}

// Call on the GUI thread. It affects boxes opened from now on; null stops the listing.
void QtPrompter::listBoxesWith(NoticeReceiver* receiver) { state_->receiver = receiver; }

// The flag is set before the cancel, so no new request can enter the list after it is emptied. The
// inner block must end first, as cancelPending takes the same non-recursive mutex.
void QtPrompter::setWorkersRefused(bool refused) {
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->refused = refused;
  }
  if (refused) {
    cancelPending();
  }
}

}  // namespace gui
}  // namespace platform
