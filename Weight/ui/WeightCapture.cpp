#include "Weight/ui/WeightCapture.h"

#include <QLineEdit>
#include <QWidget>

#include "Weight/OWeightDevice.h"
#include "Weight/ui/OCircularDlg.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/widgets/CProgressDlg.h"

namespace heftor {

namespace {
constexpr int kTickMilliseconds = 50;

void ShowReading(QLineEdit* edit, double value) {
  if (edit) edit->setText(QString::fromStdString(platform::formatC("%.3f", value)));
}
}  // namespace

WeightCapture::WeightCapture(QWidget* dialog, DeviceFactory makeDevice, GaugeCommand toGauge)
    : QObject(dialog), m_pDialog(dialog), m_makeDevice(std::move(makeDevice)), m_toGauge(std::move(toGauge)) {
  m_captureTimer.setInterval(kTickMilliseconds);
  m_verifyTimer.setInterval(kTickMilliseconds);
  connect(&m_captureTimer, &QTimer::timeout, this, &WeightCapture::TickCapture);
  connect(&m_verifyTimer, &QTimer::timeout, this, &WeightCapture::TickVerify);
}

WeightCapture::~WeightCapture() {
  if (m_pProgress) delete m_pProgress.data();
  if (Capturing()) OnCalibDone();
  StopVerify();
}

std::unique_ptr<OWeightDevice> WeightCapture::OpenDevice(const korvane::OLoadCell& loadCell) {
  std::unique_ptr<OWeightDevice> device = m_makeDevice();
  if (!device->SetTransducer(loadCell, false)) {
    platform::messageBox("Unable to start calibration");
    return nullptr;
  }
  return device;
}

bool WeightCapture::StartCapture(Point point, const korvane::OLoadCell& loadCell, QLineEdit* target) {
  if (Capturing()) return false;
  m_pCalibDevice = OpenDevice(loadCell);
  if (!m_pCalibDevice) return false;
  m_pTarget = target;
  (point == Point::Upper ? m_bUpperCalibrating : m_bLowerCalibrating) = 1;
  m_captureTimer.start();
  m_toGauge(OCircularDlg::kStopTimer);
  m_pProgress = new korvane::CProgressDlg(
      korvane::CProgressDlg::kWeightForm,
      point == Point::Upper ? "Calibrating Upper Limit" : "Calibrating Lower Limit", m_pDialog);
  connect(m_pProgress, &korvane::CProgressDlg::command, this, [this](int id) {
    if (id == korvane::CProgressDlg::kWeightForm.command) OnCalibDone();
  });
  return true;
}

void WeightCapture::TickCapture() {
  double raw = 0.0;
  if (m_pCalibDevice && m_pCalibDevice->ReadRaw(raw)) ShowReading(m_pTarget, raw);
}

void WeightCapture::OnCalibDone() {
  if (!Capturing()) return;
  m_toGauge(OCircularDlg::kStartTimer);
  m_bUpperCalibrating = m_bLowerCalibrating = 0;
  m_captureTimer.stop();
  if (m_pCalibDevice) m_pCalibDevice->CloseRawBlock();
  m_pCalibDevice.reset();
  emit captureFinished();
}

bool WeightCapture::StartVerify(const korvane::OLoadCell& loadCell, QLineEdit* raw, QLineEdit* weight) {
  if (m_bVerifying) return true;
  m_pVerifyDevice = OpenDevice(loadCell);
  if (!m_pVerifyDevice) return false;
  m_bVerifying = true;
  m_pVerifyRaw = raw;
  m_pVerifyWeight = weight;
  m_verifyTimer.start();
  return true;
}

void WeightCapture::TickVerify() {
  if (!m_pVerifyDevice) return;
  double value = 0.0;
  if (m_pVerifyDevice->ReadRaw(value)) ShowReading(m_pVerifyRaw, value);
  if (m_pVerifyDevice->ReadWeight(value)) ShowReading(m_pVerifyWeight, value);
}

void WeightCapture::StopVerify() {
  if (!m_bVerifying) return;
  m_bVerifying = false;
  m_verifyTimer.stop();
  if (m_pVerifyDevice) m_pVerifyDevice->CloseRawBlock();
  m_pVerifyDevice.reset();
}

}  // namespace heftor
