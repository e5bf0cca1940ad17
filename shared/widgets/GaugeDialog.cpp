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
