#pragma once
// "Over Speed Alert": a modeless window that flashes, shows the speed limit
// in large red letters and sounds every second while it is shown.

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <string>

#include "Fathomel/document/OverspeedWindow.h"

namespace platform {
inline namespace sound {
class SoundSink;
}
}  // namespace platform

namespace fathomel {

class OSpeedAlarmDlg : public QDialog, public OverspeedWindow {
  Q_OBJECT

 public:
  explicit OSpeedAlarmDlg(platform::SoundSink& sound, QWidget* parent = nullptr);

  void Show() override;
  void Hide() override;
  bool IsVisible() const override { return isVisible(); }
  // Draws the text into the back buffer: red on white, centred, sized to the width.
  void SetText(const std::string& text) override;

  const QString& Text() const { return m_strText; }
  const QImage& BackBuffer() const { return m_bitmap; }
  bool IsSounding() const { return m_timer.isActive(); }
  void OnTimer();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DrawText();

  platform::SoundSink& m_sound;
  QImage m_bitmap;
  QString m_strText;
  QTimer m_timer;
  bool m_bSound = false;
};

}  // namespace fathomel
