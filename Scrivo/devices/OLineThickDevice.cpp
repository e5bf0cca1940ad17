/*
 * Turns a damped analog reading into line thickness with a zero reading and a gain.
 * ReadCalibration takes both, with the input's channel and damping, from the file's current range,
 * and Process applies them under the device lock. A set no-selection flag, no current range or a
 * gain that is not finite leaves the earlier input and line in force.
 */
#include "Scrivo/devices/OLineThickDevice.h"

#include <cmath>
#include <mutex>

#include "shared/calibration/CCalibLineThick.h"
#include "shared/channels/OAnalogData.h"

namespace scrivo {

OLineThickDevice::OLineThickDevice(DeviceEventLog eventLog)
    : OInputDevice(std::move(eventLog), RawBlockPair::Boxes::Both) {}

OLineThickDevice::~OLineThickDevice() = default;

void OLineThickDevice::ReadCalibration() {
  korvane::CCalibLineThick calib;
  if (calib.ReadCalFile(m_strCalFile)) {
    LogCalibrationRead();
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_nNoSelection = calib.m_nNoSelection;
  if (m_nNoSelection != 0) {
    return;
  }
  korvane::CLineThickness range;  // the default "100 mm": thickness equals the reading
  if (!calib.GetCurrent(range) || !SetCalibration(range)) {
    return;
  }
  auto input = std::make_unique<korvane::OAnalogData>();
  input->ResizeAverage(range.m_nDamping);
  input->SetChannel(range.m_nChannel);
  m_pInput = std::move(input);
}

bool OLineThickDevice::SetCalibration(const korvane::CLineThickness& range) {
  // A full scale of 100 over readings 0 to 10 gives a gain of 10. Equal readings divide by zero,
  // and the infinity or NaN is refused below.
  const double gain = range.m_dFullScaleValue / (range.m_dFullScaleReading - range.m_dZeroReading);
  if (!std::isfinite(gain) || !std::isfinite(range.m_dZeroReading)) {
    return false;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_dOffset = range.m_dZeroReading;
  m_dGain = gain;
  return true;
}

bool OLineThickDevice::ReadRaw(double& x) { return ReadInput(x); }

bool OLineThickDevice::Process(double& out) {
  double x = 0.0;
  if (!ReadRaw(x)) {
    return false;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  out = (x - m_dOffset) * m_dGain;
  return true;
}

}  // namespace scrivo
