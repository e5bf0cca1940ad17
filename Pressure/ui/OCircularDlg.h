#pragma once
// The pressure program's window, as far as its start needs it: the gauge file
// read once, the face (round or digital, as the layout says) drawn from an
// off-screen frame, the device and its acquisition thread, and the 100 ms
// display timer that shows the latest pressure and keeps the maximum.

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <memory>

#include "Pressure/CBaromixApp.h"
#include "Pressure/OPressureDevice.h"
#include "Pressure/PressureAcquisition.h"
#include "Pressure/PressureGaugeFile.h"
#include "gauges/framework/DigitalFace.h"
#include "gauges/framework/GaugeCanvas.h"
#include "gauges/framework/OGaugeFace.h"

namespace baromix {

class OCircularDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTimerMilliseconds = 100;

  explicit OCircularDlg(CBaromixApp& app, QWidget* parent = nullptr);
  ~OCircularDlg() override;

  void LoadGaugeFile();
  // Writes the whole gauge file from what the window holds; a failure is shown.
  bool SaveGaugeFile();
  // Applies the list's transducer (telling the logger), starts the
  // acquisition thread and the display timer.
  void StartMeasuring();
  // Stops the timer, joins the thread and closes the device.
  void Shutdown();
  // One display tick: the latest pressure shown when it changed.
  void OnTimer();

  PressureGaugeFile::WindowMode Mode() const { return m_nWindowMode; }
  double Maximum() const { return m_dMaximum; }
  // The frame last composed (the round face or the digital read-out).
  const QImage& Frame();
  OPressureDevice& Device() { return m_device; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  std::string Title() const;

  CBaromixApp& m_app;
  gauges::GaugeFileContents m_gauges;
  PressureGaugeFile::WindowMode m_nWindowMode = PressureGaugeFile::kRound;
  OPressureDevice m_device;
  PressureAcquisition m_acquisition;
  gauges::OGaugeFace m_face;
  std::unique_ptr<gauges::GaugeCanvas> m_pCanvas;
  gauges::DigitalFace m_digital;
  QImage m_digitalFrame;
  QTimer m_timer;
  double m_dLastShown = -10000.0;
  double m_dMaximum = 0.0;
  bool m_bBackgroundValid = false;
};

}  // namespace baromix
