// The pressure window's two modes on screen: the round face (the gauge
// window's) or the digital read-out, with the digital border's cursors and
// resizes, and the double-click on the round face's read-out that switches
// to the digital mode.
#include <QRegion>

#include "Pressure/ui/OCircularDlg.h"
#include "gauges/framework/GaugeWindowGeometry.h"

namespace baromix {

int OCircularDlg::CursorKindAt(QPoint p) const {
  if (m_nWindowMode == PressureGaugeFile::kRound) {
    return GaugeWindow::CursorKindAt(p);
  }
  return gauges::DigitalZoneCursor(gauges::DigitalBorderZone(p.x(), p.y(), width(), height()));
}

void OCircularDlg::ResizeDrag(QPoint p) {
  if (m_nWindowMode == PressureGaugeFile::kRound) {
    GaugeWindow::ResizeDrag(p);
    return;
  }
  if (m_nBorderZone == 0) {
    // The zone is taken where the drag began.
    m_nBorderZone = gauges::DigitalBorderZone(DragStart().x(), DragStart().y(), width(), height());
  }
  const int dx = p.x() - DragStart().x();
  const int dy = p.y() - DragStart().y();
  if (const auto next = gauges::DigitalResizedRect(m_displayRect, m_nBorderZone, dx, dy, MaximumSize())) {
    MoveTo(*next);
    m_displayRect = *next;
    SetFullRedraw();
    SetDragStart(p);  // the next step is measured from here
  }
}

void OCircularDlg::OnResizeEnd() {
  if (m_nWindowMode == PressureGaugeFile::kDigital) {
    m_displayRect = WindowRectNow();
  }
  m_nBorderZone = 0;
}

void OCircularDlg::OnWindowMoved(const gauges::WindowRect& rect) {
  if (m_nWindowMode == PressureGaugeFile::kRound) {
    GaugeWindow::OnWindowMoved(rect);
  } else {
    m_displayRect = rect;
    m_savedDigitalRect = rect;
  }
}

void OCircularDlg::OnLeftDoubleClick(QPoint p) {
  if (m_nWindowMode == PressureGaugeFile::kRound && Canvas()) {
    const platform::GdiRect& readout = Face().GetAreas().valueReadout;
    if (!readout.isEmpty() && readout.contains({p.x(), p.y()})) {
      SetMode(PressureGaugeFile::kDigital);
      return;
    }
  }
  GaugeWindow::OnLeftDoubleClick(p);
}

QRegion OCircularDlg::WindowShape() const {
  return m_nWindowMode == PressureGaugeFile::kRound ? GaugeWindow::WindowShape() : QRegion(rect());
}

const QImage& OCircularDlg::Frame() { return ComposeFrame(); }

const QImage& OCircularDlg::ComposeFrame() {
  if (m_nWindowMode == PressureGaugeFile::kRound) {
    return GaugeWindow::ComposeFrame();
  }
  const platform::GdiRect client{0, 0, std::max(width(), 1), std::max(height(), 1)};
  if (m_digitalFrame.width() != client.width() || m_digitalFrame.height() != client.height()) {
    m_digitalFrame = QImage(client.width(), client.height(), QImage::Format_RGB32);
    m_digital.SetClient(client);
    m_digitalShown.reset();
  }
  DigitalShown now = DigitalNow();
  if (now == m_digitalShown) return m_digitalFrame;
  platform::GdiPainter dc(m_digitalFrame);
  m_digital.Draw(dc, now.title, Face().Reading().CurrentDisplayValue(), now.colour);
  m_digitalShown = std::move(now);
  return m_digitalFrame;
}

// The digital frame is drawn whole from these, so equal ones draw the same pixels.
OCircularDlg::DigitalShown OCircularDlg::DigitalNow() {
  return {Title(), gauges::DigitalFace::ValueText(Face().Reading().CurrentDisplayValue()),
          Contents().mainStyle().gaugeColor};
}

QRegion OCircularDlg::PendingChange() {
  if (m_nWindowMode == PressureGaugeFile::kRound) {
    return GaugeWindow::PendingChange();
  }
  const bool same = m_digitalFrame.size() == size() && DigitalNow() == m_digitalShown;
  return same ? QRegion() : QRegion(rect());
}

}  // namespace baromix
