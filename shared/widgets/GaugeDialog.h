#pragma once
// The window of a small gauge program (the flow meter, the temperature
// display): Enter and Escape never close it, a left double-click is the
// program's own command, closing it in any way (close box, the tray's
// "&Exit", a termination signal ending the loop) shuts it down once, and a
// notification-area icon with "&Restore" and "&Exit" where the desktop has a
// notification area (without one the program goes on without it).

#include <QDialog>
#include <QString>

class QSystemTrayIcon;

namespace korvane {
inline namespace widgets {

class GaugeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit GaugeDialog(QWidget* parent = nullptr);
  ~GaugeDialog() override;

  // Stops the program's work (OnShutdown) and hides the icon; once.
  void Shutdown();

 protected:
  void CreateTrayIcon(const QString& toolTip);
  // The icon, or nullptr on a desktop without a notification area.
  QSystemTrayIcon* TrayIcon() const { return m_pTray; }

  virtual void OnDoubleClick() = 0;
  virtual void OnShutdown() = 0;

  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QSystemTrayIcon* m_pTray = nullptr;
  bool m_bClosed = false;
};

}  // namespace widgets
}  // namespace korvane
