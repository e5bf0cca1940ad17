/*
 * Stands for one window of this process at the receiver. Construction attaches it, stores its id
 * and publishes the list; a title change publishes again, and destruction detaches it. Notices
 * come in through deliver, which runs the WM_COPYDATA handler or emits a signal.
 */
#include "platform/notices/NoticeWindow.h"

#include "platform/notices/NoticeReceiver.h"

#include <unistd.h>
#include <QEvent>
#include <QVariant>

namespace platform {
inline namespace notices {

NoticeWindow::NoticeWindow(NoticeReceiver& receiver, const QString& title, QObject* owner)
    : QObject(owner), receiver_(&receiver), title_(title) {
  id_ = receiver.attach(this);
  receiver.publishWindows();
}

NoticeWindow::NoticeWindow(NoticeReceiver& receiver, QObject* owner)
    : NoticeWindow(receiver, owner != nullptr ? owner->property("windowTitle").toString() : QString(),
                   owner) {
  if (owner != nullptr) {
    owner->installEventFilter(this);
  }
}

NoticeWindow::~NoticeWindow() {
  if (receiver_) {
    receiver_->detach(this);
  }
}

WindowAddress NoticeWindow::address() const { return WindowAddress{::getpid(), id_}; }

void NoticeWindow::setTitle(const QString& title) {
  if (title == title_) {
    return;
  }
  title_ = title;
  if (receiver_) {
    receiver_->publishWindows();
  }
}

// Follows the owner's title without consuming the event, since QObject::eventFilter returns false.
bool NoticeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::WindowTitleChange) {
    setTitle(watched->property("windowTitle").toString());
  }
  return QObject::eventFilter(watched, event);
}

std::int64_t NoticeWindow::deliver(const Notice& notice, pid_t senderPid) {
  if (notice.message == kWmCopyData) {
    // Without a handler the sender still gets an answer, 0, which it cannot tell from a handler
    // that returned 0.
    if (!copyDataHandler_) {
      return 0;
    }
    return copyDataHandler_(CopyDataBlock{{senderPid, notice.senderWindow}, notice.wParam, notice.data});
  }
  if (notice.message == kWmClose) {
    emit closeRequested();
  } else {
    emit posted(notice.message, notice.wParam, notice.lParam);
  }
  return 0;
}

}  // namespace notices
}  // namespace platform
