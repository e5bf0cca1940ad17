#pragma once
// The window of a small gauge program (the flow meter, the temperature
// display): Enter and Escape never close it, a left double-click is the
// program's own command, closing it in any way (close box, the tray's
// "&Exit", a termination signal ending the loop) shuts it down once, and a
// notification-area icon with "&Restore" and "&Exit" where the desktop has a
// notification area (without one the program goes on without it). Its place
// is stored as its frame's, and put back as the frame's.

#include <QDialog>
#include <QMargins>
#include <QRect>
#include <QString>
#include <memory>

#include "shared/commands/CommandRouter.h"
#include "shared/widgets/TrayIcon.h"

namespace korvane {
inline namespace widgets {

class GaugeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit GaugeDialog(QWidget* parent = nullptr);
  ~GaugeDialog() override;

  // Stops the program's work (OnShutdown) and hides the icon; once.
  void Shutdown();
  // Puts the window so that its frame (caption and border included) covers
  // `frame`. The frame is known only once a window manager has framed the
  // shown window; the client size is then made smaller by it, once.
  void PlaceFrame(const QRect& frame);
  // The client rectangle whose frame, with `margins`, covers `frame`.
  static QRect ClientRectFor(const QRect& frame, const QMargins& margins);

 protected:
  void CreateTrayIcon(const QString& toolTip);
  // The notification-area icon (without one on a desktop that has none).
  korvane::TrayIcon& Tray() { return m_tray; }

  virtual void OnDoubleClick() = 0;
  virtual void OnShutdown() = 0;

  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool event(QEvent* event) override;

 private:
  class TrayCommands;
  void FitPlacedFrame();

  // The icon menu's "&Restore" and "&Exit", which the window answers itself.
  std::unique_ptr<TrayCommands> m_pTrayCommands;
  CommandRouter m_trayRouter;
  korvane::TrayIcon m_tray;
  bool m_bClosed = false;
  QRect m_placedFrame;  // until the frame is known and fitted
};

}  // namespace widgets
}  // namespace korvane
