/*
 * Turns a raw reading into a temperature, by a straight line in input mode 0 and by the spline
 * otherwise. ReadCalibration sets up the mode, line, curve and input that Process then uses, with
 * m_lock guarding the change.
 */
#include "Scrivo/devices/OCalorinDevice.h"

#include <mutex>

#include "shared/calibration/CCalibCalorin.h"
#include "shared/channels/OAnalogData.h"
#include "shared/channels/ODigitalData.h"

namespace scrivo {

OCalorinDevice::OCalorinDevice(DeviceEventLog eventLog)
    : OInputDevice(std::move(eventLog), RawBlockPair::Boxes::Both) {}

OCalorinDevice::~OCalorinDevice() = default;

void OCalorinDevice::ReadCalibration() {
  korvane::CCalibCalorin calib;
  if (calib.ReadCalFile(m_strCalFile)) {
    LogCalibrationRead();
    if (!calib.m_strCurveFile.empty()) {
      ReadSplineFile(calib.m_strCurveFile);
      ComputeSegments();
    } else {
      std::lock_guard<std::recursive_mutex> guard(m_lock);
      m_Spline.Clear();
    }
  }
  // Runs even when the calibration file could not be read; the device then gets its input and
  // coefficients from the values calib holds by default.
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  calib.ComputeCoefficients();
  calib.GetSlopeOffset(m_dGain, m_dOffset);
  m_nInputMode = calib.m_nSignalType;
  InputPointer input;
  if (m_nInputMode >= 1) {
    input = std::make_unique<korvane::ODigitalData>();
  } else {
    input = std::make_unique<korvane::OAnalogData>();
  }
  input->ResizeAverage(calib.m_nDamping);
  input->SetChannel(calib.m_nChannel);
  // Swapped in only once damping and channel are set, so a reader never meets a half-prepared
  // input.
  m_pInput = std::move(input);
}

void OCalorinDevice::ReadSplineFile(const std::string& path) {
  m_aryReadPoints = korvane::RtdCurve::ReadPoints(path);
}

// "10,20,30" returns 3 with "10" and "20" copied out. A missing field leaves its string unchanged,
// so check the count first.
int OCalorinDevice::SplitPair(std::string_view line, std::string& first, std::string& second) {
  const std::vector<std::string_view> fields = korvane::RtdCurve::Fields(line);
  if (fields.size() >= 1) {
    first = fields[0];
  }
  if (fields.size() >= 2) {
    second = fields[1];
  }
  return static_cast<int>(fields.size());
}

void OCalorinDevice::ComputeSegments() {
  if (!m_aryReadPoints) {
    return;  // the file could not be opened: the spline stays
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // Two neighbours at one reading would divide by zero: the curve is refused.
  m_Spline.SetPoints(std::move(*m_aryReadPoints));
  m_aryReadPoints.reset();
}

bool OCalorinDevice::ReadRaw(double& x) { return ReadInput(x); }

bool OCalorinDevice::Process(double& out) {
  double x = 0.0;
  if (!ReadRaw(x)) {
    return false;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // In mode 0, a gain of 0.5 and an offset of -10 turn a reading of 60 into 20.
  out = m_nInputMode == 0 ? x * m_dGain + m_dOffset : m_Spline.Temperature(x);
  return true;
}

}  // namespace scrivo
