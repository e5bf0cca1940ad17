/*
 * Carries notices from the socket to the windows of this process. A wake-up of the notifier runs
 * readPending, which takes accepted notices and passes each to dispatch; that picks the targets
 * from windows_ and returns the result through the reply. Windows enter and leave windows_ by
 * attach and detach, and publishWindows writes the current ids and titles out for other programs.
 */
#include "platform/notices/NoticeReceiver.h"

#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeWindow.h"

#include <unistd.h>
#include <QSocketNotifier>
#include <algorithm>

namespace platform {
inline namespace notices {

NoticeReceiver::NoticeReceiver(QObject* parent) : QObject(parent) {
  if (!socket_.isOpen()) {
    return;
  }
  notifier_ = new QSocketNotifier(socket_.fd(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &NoticeReceiver::readPending);
  publishWindows();
}

NoticeReceiver::~NoticeReceiver() {
  if (socket_.isOpen()) {
    std::error_code ec;
    std::filesystem::remove(windowListPath(::getpid()), ec);
  }
}

void NoticeReceiver::readPending() {
  // A bounded batch per wake-up keeps the event loop responsive; the notifier
  // fires again while more waits.
  for (int i = 0; i < 64; ++i) {
    std::optional<ReceivedNotice> received = socket_.readPending();
    if (!received) {
      return;
    }
    dispatch(std::move(*received));
  }
}

void NoticeReceiver::dispatch(ReceivedNotice received) {
  const Notice& notice = received.notice;
  // The targets are copied because a handler may open or close windows and so change windows_
  // during the loop.
  std::vector<QPointer<NoticeWindow>> targets;
  for (const QPointer<NoticeWindow>& window : windows_) {
    if (window && (notice.targetWindow == kAllTopLevelWindows || window->id() == notice.targetWindow)) {
      targets.push_back(window);
    }
  }
  std::int64_t result = 0;
  bool delivered = false;
  for (const QPointer<NoticeWindow>& window : targets) {
    if (window) {  // a handler may have closed a later window
      result = window->deliver(notice, received.senderPid);
      delivered = true;
    }
  }
  // Without a delivery the reply stays unsent, and its destructor closes the channel, which ends
  // the sender's wait before its time-out.
  if (delivered && received.reply) {
    received.reply.send(result);
  }
}

// Does not publish the list: the window stores its id only after this returns, and publishWindows
// skips a window with id 0.
std::uint32_t NoticeReceiver::attach(NoticeWindow* window) {
  windows_.emplace_back(window);
  return nextWindowId_++;
}

void NoticeReceiver::detach(NoticeWindow* window) {
  std::erase_if(windows_, [window](const QPointer<NoticeWindow>& w) { return w.isNull() || w == window; });
  publishWindows();
}

void NoticeReceiver::publishWindows() {
  if (!socket_.isOpen()) {
    return;
  }
  std::vector<WindowEntry> list;
  for (const QPointer<NoticeWindow>& window : windows_) {
    if (window && window->id() != 0) {
      list.push_back({window->id(), window->title()});
    }
  }
  writeWindowList(::getpid(), list);
}

}  // namespace notices
}  // namespace platform
