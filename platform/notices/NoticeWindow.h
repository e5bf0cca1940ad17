#pragma once
// A window's end of the notices: owned by the window (a QObject), registered
// with the process's receiver under the window's title. Posted messages come
// out as signals; WM_COPYDATA goes to a handler whose result is returned to
// the sender (0 when no handler is set).
// With an owner that has a "windowTitle" property (a QWidget), the title
// follows the owner's title.

#include "platform/notices/NoticeMessage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace platform {
inline namespace notices {

class NoticeReceiver;

struct CopyDataBlock {
  WindowAddress sender;  // the sender's process and window (window 0: none)
  std::uint64_t dwData = 0;
  std::vector<std::uint8_t> data;
};

class NoticeWindow : public QObject {
  Q_OBJECT

 public:
  using CopyDataHandler = std::function<std::int64_t(const CopyDataBlock&)>;

  // Registered under `title`, owned by `owner`.
  NoticeWindow(NoticeReceiver& receiver, const QString& title, QObject* owner = nullptr);
  // Registered under the owner's "windowTitle", and following it.
  NoticeWindow(NoticeReceiver& receiver, QObject* owner);
  ~NoticeWindow() override;

  std::uint32_t id() const { return id_; }
  WindowAddress address() const;
  QString title() const { return title_; }
  void setTitle(const QString& title);
  void setCopyDataHandler(CopyDataHandler handler) { copyDataHandler_ = std::move(handler); }

  // Called by the receiver for each notice this window gets.
  std::int64_t deliver(const Notice& notice, pid_t senderPid);

 signals:
  // A posted private message (WM_USER and up, e.g. WM_GAUGE_NOTIFY).
  void posted(quint32 message, quint64 wParam, qint64 lParam);
  // WM_CLOSE arrived.
  void closeRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<NoticeReceiver> receiver_;
  std::uint32_t id_ = 0;
  QString title_;
  CopyDataHandler copyDataHandler_;
};

}  // namespace notices
}  // namespace platform
