#pragma once
// Delivers the notices of this process into its Qt event loop: the notice
// socket is watched by a QSocketNotifier in the receiver's thread, and each
// accepted notice goes to its target window(s) there, as a window procedure
// would get it. A message for "every top-level window" reaches each
// registered window once. The receiver also keeps this process's window list
// (NoticeDirectory) so that other programs find the windows by title.
// One receiver per process.

#include "platform/notices/NoticeSocket.h"

#include <QObject>
#include <QPointer>
#include <vector>

class QSocketNotifier;

namespace platform {
inline namespace notices {

class NoticeWindow;

class NoticeReceiver : public QObject {
  Q_OBJECT

 public:
  explicit NoticeReceiver(QObject* parent = nullptr);
  ~NoticeReceiver() override;

  bool isListening() const { return socket_.isOpen(); }

  // Hands one notice to its window(s) and answers a sent one with the target
  // window's result (no answer when the target window does not exist).
  void dispatch(ReceivedNotice received);

 private:
  friend class NoticeWindow;
  std::uint32_t attach(NoticeWindow* window);
  void detach(NoticeWindow* window);
  void publishWindows();
  void readPending();

  NoticeSocket socket_;
  QSocketNotifier* notifier_ = nullptr;
  std::vector<QPointer<NoticeWindow>> windows_;
  std::uint32_t nextWindowId_ = 1;
};

}  // namespace notices
}  // namespace platform
