/*
 * Multiplies a counter channel's rate by the calibration's factor to give the tach value.
 * ReadCalibration applies the settings whatever ReadCalFile returns, so after a load there is
 * always an input to read.
 */
#include "Scrivo/devices/OTachDevice.h"

#include <mutex>

#include "shared/channels/ODigitalData.h"

namespace scrivo {

OTachDevice::OTachDevice(DeviceEventLog eventLog)
    : OInputDevice(std::move(eventLog), RawBlockPair::Boxes::Both) {}

OTachDevice::~OTachDevice() = default;

void OTachDevice::ReadCalibration() {
  korvane::CCalibTach calib;
  if (calib.ReadCalFile(m_strCalFile)) {
    LogCalibrationRead();
  }
  korvane::TachSettings settings;
  calib.GetSettings(settings);
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // Takes the re-entrant lock a second time; the outer hold makes the factor and the input change
  // together.
  SetCalibration(settings);
  auto input = std::make_unique<korvane::ODigitalData>();
  input->ResizeAverage(0);  // one slot: no damping
  input->SetChannel(settings.nChannel);
  m_pInput = std::move(input);
}

void OTachDevice::SetCalibration(const korvane::TachSettings& settings) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_dFactor = settings.dFactor;
}

bool OTachDevice::ReadRaw(double& x) { return ReadInput(x); }

bool OTachDevice::Process(double& out) {
  double x = 0.0;
  if (!ReadRaw(x)) {
    return false;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // At the initial factor of 100, a rate of 5 counts per second gives 500.
  out = x * m_dFactor;
  return true;
}

}  // namespace scrivo
