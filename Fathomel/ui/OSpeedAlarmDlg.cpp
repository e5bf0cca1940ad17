/*
 * Shows the overspeed warning from a back buffer and sounds it from a repeating timer. SetText and
 * resizeEvent both redraw the buffer through DrawText, and paintEvent just copies it to the
 * window. Show and Hide start and stop the timer along with the window, so the sound lasts no
 * longer than the display when they are used.
 */
#include "Fathomel/ui/OSpeedAlarmDlg.h"

#include <QApplication>
#include <QPainter>

#include "platform/sound/SoundSink.h"

namespace fathomel {
namespace {

constexpr int kSoundMs = 500;

}  // namespace

OSpeedAlarmDlg::OSpeedAlarmDlg(platform::SoundSink& sound, QWidget* parent)
    : QDialog(parent), m_sound(sound) {
  setObjectName("OSpeedAlarmDlg");
  setWindowTitle("Over Speed Alert");
  setModal(false);
  // paintEvent covers the whole client area, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(480, 160);
  m_timer.setInterval(kSoundMs);
  connect(&m_timer, &QTimer::timeout, this, &OSpeedAlarmDlg::OnTimer);
}

void OSpeedAlarmDlg::Show() {
  show();
  // The caption and taskbar button flash until the window is hidden.
  QApplication::alert(this, 0);
  // OnTimer sounds on every other tick of 500 ms: first half a second after Show, then once a
  // second.
  m_bSound = true;
  m_timer.start();
}

void OSpeedAlarmDlg::Hide() {
  m_timer.stop();
  hide();
}

void OSpeedAlarmDlg::OnTimer() {
  if (m_bSound) {
    m_sound.playAlias("KorvaneOverspeedAlarm");
    m_sound.beep(2500, 500);
  }
  m_bSound = !m_bSound;
}

void OSpeedAlarmDlg::SetText(const std::string& text) {
  m_strText = QString::fromStdString(text);
  DrawText();
  update();
}

void OSpeedAlarmDlg::DrawText() {
  // Before the first resize there is no buffer; the text waits in m_strText until resizeEvent
  // draws it.
  if (m_bitmap.isNull()) return;
  QPainter painter(&m_bitmap);
  painter.fillRect(m_bitmap.rect(), Qt::white);
  if (m_strText.isEmpty()) return;
  // Tenths of a point, in integer steps: ((width - 40) * 10 / length) * 4 / 3.
  const int tenths = ((m_bitmap.width() - 40) * 10 / static_cast<int>(m_strText.size())) * 4 / 3;
  if (tenths <= 0) return;
  QFont font("Arial");
  font.setPointSizeF(tenths / 10.0);
  painter.setFont(font);
  painter.setPen(QColor(255, 0, 0));
  painter.drawText(m_bitmap.rect(), Qt::AlignCenter, m_strText);
}

void OSpeedAlarmDlg::resizeEvent(QResizeEvent*) {
  if (width() <= 0 || height() <= 0) return;
  // A new QImage holds undefined pixels until DrawText fills it with white.
  m_bitmap = QImage(size(), QImage::Format_RGB32);
  DrawText();
}

void OSpeedAlarmDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_bitmap.isNull()) {
    painter.fillRect(rect(), Qt::white);
  } else {
    painter.drawImage(0, 0, m_bitmap);
  }
}

}  // namespace fathomel
