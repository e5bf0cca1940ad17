#pragma once
// The window of a small gauge program (the flow meter, the temperature
// display): Enter and Escape never close it, a left double-click is the
// program's own command, closing it in any way (close box, the tray's
// "&Exit", a termination signal ending the loop) shuts it down once, and a
// notification-area icon with "&Restore" and "&Exit" where the desktop has a
// notification area (without one the program goes on without it). Its place
// is stored as its frame's, and put back as the frame's.

#include <QDialog>
#include <QRect>
#include <QString>
#include <memory>

#include "shared/commands/CommandRouter.h"
#include "shared/widgets/FramePlace.h"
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
  // `frame`, fitted again once the window manager has framed it.
  void PlaceFrame(const QRect& frame) { m_framePlacer.Place(frame); }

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

 private:
  class TrayCommands;

  // The icon menu's "&Restore" and "&Exit", which the window answers itself.
  std::unique_ptr<TrayCommands> m_pTrayCommands;
  CommandRouter m_trayRouter;
  korvane::TrayIcon m_tray;
  bool m_bClosed = false;
  FramePlacer m_framePlacer{*this};
};

}  // namespace widgets
}  // namespace korvane
