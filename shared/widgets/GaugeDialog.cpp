#include "shared/widgets/GaugeDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace korvane {
inline namespace widgets {

class GaugeDialog::TrayCommands : public CommandTarget {
 public:
  enum : int { kRestore = 1, kExit };

  explicit TrayCommands(GaugeDialog& dialog) {
    Map(kRestore, [&dialog] {
      dialog.showNormal();
      dialog.activateWindow();
    });
    Map(kExit, [&dialog] { dialog.close(); });
  }
};

GaugeDialog::GaugeDialog(QWidget* parent)
    : QDialog(parent),
      m_pTrayCommands(std::make_unique<TrayCommands>(*this)),
      m_trayRouter([this] { return std::vector<CommandTarget*>{m_pTrayCommands.get()}; }),
      m_tray(*this, m_trayRouter, {{TrayCommands::kRestore, "&Restore"}, {TrayCommands::kExit, "&Exit"}}) {
  // A double click is a click as well: that raises the window already.
  m_tray.SetClicks(TrayIcon::Click::RaiseOwner, TrayIcon::Click::Ignore);
}

GaugeDialog::~GaugeDialog() = default;

void GaugeDialog::CreateTrayIcon(const QString& toolTip) { m_tray.Create(windowIcon(), toolTip); }

void GaugeDialog::Shutdown() {
  if (m_bClosed) {
    return;
  }
  m_bClosed = true;
  m_tray.SetVisible(false);
  OnShutdown();
}

QRect GaugeDialog::ClientRectFor(const QRect& frame, const QMargins& margins) {
  return frame.marginsRemoved(margins);
}

void GaugeDialog::PlaceFrame(const QRect& frame) {
  m_placedFrame = frame;
  move(frame.topLeft());  // a top-level window's position is its frame's
  resize(frame.size());
  FitPlacedFrame();
}

void GaugeDialog::FitPlacedFrame() {
  if (size() != m_placedFrame.size()) {
    m_placedFrame = QRect();  // resized since: that size stands
    return;
  }
  const QRect client = geometry();
  const QRect outer = frameGeometry();
  const QMargins margins(client.left() - outer.left(), client.top() - outer.top(),
                         outer.right() - client.right(), outer.bottom() - client.bottom());
  if (m_placedFrame.isNull() || margins.isNull()) return;
  const QRect frame = m_placedFrame;
  m_placedFrame = QRect();  // once: the events of the fitting below pass by
  resize(ClientRectFor(frame, margins).size());
  move(frame.topLeft());
}

bool GaugeDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (!m_placedFrame.isNull() &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    FitPlacedFrame();
  }
  return handled;
}

void GaugeDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();  // a gauge window does not close on Enter or Escape
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void GaugeDialog::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    OnDoubleClick();
    return;
  }
  QDialog::mouseDoubleClickEvent(event);
}

void GaugeDialog::reject() {}

void GaugeDialog::closeEvent(QCloseEvent* event) {
  Shutdown();
  event->accept();
  done(QDialog::Rejected);
}

}  // namespace widgets
}  // namespace korvane
