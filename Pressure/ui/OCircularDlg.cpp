#include "Pressure/ui/OCircularDlg.h"

#include <QPainter>
#include <cmath>

namespace baromix {

OCircularDlg::OCircularDlg(CBaromixApp& app, QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_device(app.ApplicationName(), app.CalibrationPath(), [&app] { app.PostDeviceChanged(); }),
      m_acquisition(m_device, app.Instance().BlockInstance()),
      m_face(PressureGaugeFile::Variant()) {
  setWindowTitle(QString::fromStdString(app.ApplicationName()));
  connect(&m_timer, &QTimer::timeout, this, &OCircularDlg::OnTimer);
  LoadGaugeFile();
}

OCircularDlg::~OCircularDlg() { Shutdown(); }

void OCircularDlg::LoadGaugeFile() {
  m_gauges = PressureGaugeFile::Load(m_app.GaugePath()).contents;
  const gauges::OLayoutEntry& entry = m_gauges.currentEntry();
  m_nWindowMode = PressureGaugeFile::ModeOf(entry);
  const gauges::GAUGESTYLE_T& style = m_gauges.mainStyle();
  m_face.ApplyStyle(style, style.logoData, style.logoScale);
  m_face.ApplySubStyle(m_gauges.subStyle());
  m_face.SubDial().SetGauge(m_gauges.subGauge);
  const int width = m_nWindowMode == PressureGaugeFile::kDigital ? entry.words[8] : entry.width();
  const int height = m_nWindowMode == PressureGaugeFile::kDigital ? entry.words[9] : entry.height();
  const bool digital = m_nWindowMode == PressureGaugeFile::kDigital;
  move(digital ? entry.words[6] : entry.left(), digital ? entry.words[7] : entry.top());
  resize(std::max(width, 64), std::max(height, 64));
  m_pCanvas = std::make_unique<gauges::GaugeCanvas>(m_face, std::max(width, 64));
  m_pCanvas->InitFace(m_gauges.currentGauge());
  m_bBackgroundValid = false;
}

bool OCircularDlg::SaveGaugeFile() { return PressureGaugeFile::Save(m_app.GaugePath(), m_gauges); }

void OCircularDlg::StartMeasuring() {
  m_device.Open(true);
  m_face.SetTransducerName(m_device.Name());
  m_acquisition.Start();
  m_timer.start(kTimerMilliseconds);
}

void OCircularDlg::Shutdown() {
  m_timer.stop();
  m_acquisition.Stop();
  m_device.Close();
}

void OCircularDlg::OnTimer() {
  const double psi = m_acquisition.LatestPressure();
  if (psi == m_dLastShown) {
    return;
  }
  m_dLastShown = psi;
  if (psi > m_dMaximum) {
    m_dMaximum = psi;
    const gauges::OGauge& gauge = m_gauges.currentGauge();
    m_face.SetMaximumDisplayValue(PressureGaugeFile::Variant().Units().BaseToUnit(psi, gauge.unitIndex));
  }
  m_face.SetValue(psi);
  update();
}

std::string OCircularDlg::Title() const {
  const gauges::GAUGESTYLE_T& style = m_gauges.mainStyle();
  return style.showUserLabel != 0 ? style.userLabel : m_device.Name();
}

void OCircularDlg::Layout() {
  const platform::GdiRect client{0, 0, std::max(width(), 1), std::max(height(), 1)};
  if (m_nWindowMode == PressureGaugeFile::kDigital) {
    m_digital.SetClient(client);
    m_digitalFrame = QImage(client.width(), client.height(), QImage::Format_RGB32);
  } else {
    const int side = std::min(client.width(), client.height());
    m_pCanvas->SetClient({0, 0, side, side});
    m_pCanvas->RenderBackground();
  }
  m_bBackgroundValid = true;
}

const QImage& OCircularDlg::Frame() {
  if (!m_bBackgroundValid) {
    Layout();
  }
  if (m_nWindowMode == PressureGaugeFile::kDigital) {
    platform::GdiPainter dc(m_digitalFrame);
    m_digital.Draw(dc, Title(), m_face.Reading().CurrentDisplayValue(), m_gauges.mainStyle().gaugeColor);
    return m_digitalFrame;
  }
  return m_pCanvas->Compose();
}

void OCircularDlg::paintEvent(QPaintEvent*) {
  const QImage& frame = Frame();
  QPainter painter(this);
  painter.fillRect(rect(), QColor(112, 112, 112));
  painter.drawImage(0, 0, frame);
}

void OCircularDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  m_bBackgroundValid = false;
}

}  // namespace baromix
