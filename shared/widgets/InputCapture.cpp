#include "shared/widgets/InputCapture.h"

#include <QLineEdit>
#include <QWidget>

#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/CProgressDlg.h"

namespace korvane {
inline namespace widgets {

namespace {
constexpr int kTickMilliseconds = 50;

void ShowReading(QLineEdit* edit, double value) {
  if (edit) edit->setText(QString::fromStdString(platform::formatC("%.3f", value)));
}
}  // namespace

InputCapture::InputCapture(QWidget* dialog, GaugeCommand toGauge)
    : QObject(dialog), m_pDialog(dialog), m_toGauge(std::move(toGauge)) {
  m_captureTimer.setInterval(kTickMilliseconds);
  m_verifyTimer.setInterval(kTickMilliseconds);
  connect(&m_captureTimer, &QTimer::timeout, this, &InputCapture::TickCapture);
  connect(&m_verifyTimer, &QTimer::timeout, this, &InputCapture::TickVerify);
}

InputCapture::~InputCapture() {
  if (m_pProgress) delete m_pProgress.data();
  if (Capturing()) OnCalibDone();
  StopVerify();
}

std::unique_ptr<CaptureDevice> InputCapture::Open(const OpenCaptureDevice& open) {
  std::unique_ptr<CaptureDevice> device = open();
  if (!device) {
    platform::messageBox("Unable to start calibration");
  }
  return device;
}

bool InputCapture::StartCapture(Point point, const OpenCaptureDevice& open, QLineEdit* target) {
  if (Capturing()) return false;
  m_pCalibDevice = Open(open);
  if (!m_pCalibDevice) return false;
  m_pTarget = target;
  (point == Point::Upper ? m_bUpperCalibrating : m_bLowerCalibrating) = 1;
  m_captureTimer.start();
  m_toGauge(kStopTimer);
  m_pProgress = new CProgressDlg(
      CProgressDlg::kWeightForm,
      point == Point::Upper ? "Calibrating Upper Limit" : "Calibrating Lower Limit", m_pDialog);
  connect(m_pProgress, &CProgressDlg::command, this, [this](int id) {
    if (id == CProgressDlg::kWeightForm.command) OnCalibDone();
  });
  return true;
}

void InputCapture::TickCapture() {
  double input = 0.0;
  if (m_pCalibDevice && m_pCalibDevice->ReadInput(input)) ShowReading(m_pTarget, input);
}

void InputCapture::OnCalibDone() {
  if (!Capturing()) return;
  m_toGauge(kStartTimer);
  m_bUpperCalibrating = m_bLowerCalibrating = 0;
  m_captureTimer.stop();
  m_pCalibDevice.reset();
  emit captureFinished();
}

bool InputCapture::StartVerify(const OpenCaptureDevice& open, QLineEdit* input, QLineEdit* value) {
  if (m_bVerifying) return true;
  m_pVerifyDevice = Open(open);
  if (!m_pVerifyDevice) return false;
  m_bVerifying = true;
  m_pVerifyInput = input;
  m_pVerifyValue = value;
  m_verifyTimer.start();
  return true;
}

void InputCapture::TickVerify() {
  if (!m_pVerifyDevice) return;
  double value = 0.0;
  if (m_pVerifyDevice->ReadInput(value)) ShowReading(m_pVerifyInput, value);
  if (m_pVerifyDevice->ReadValue(value)) ShowReading(m_pVerifyValue, value);
}

void InputCapture::StopVerify() {
  if (!m_bVerifying) return;
  m_bVerifying = false;
  m_verifyTimer.stop();
  m_pVerifyDevice.reset();
}

}  // namespace widgets
}  // namespace korvane
