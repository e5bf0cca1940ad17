/*
 * Supplies neutral defaults for devices: loading succeeds, closing does nothing, the value is 0,
 * and the rate and volume call returns false with both outputs untouched.
 */
#include "Scrivo/devices/ODevice.h"

#include <utility>

namespace scrivo {

ODevice::ODevice(DeviceEventLog eventLog) : m_eventLog(std::move(eventLog)) {}

ODevice::~ODevice() = default;

bool ODevice::LoadCalibration() { return true; }

void ODevice::Close() {}

double ODevice::GetValue() { return 0.0; }

bool ODevice::GetRateAndVolume(double& /*rate*/, double& /*volume*/) { return false; }

void ODevice::SetEventLog(DeviceEventLog eventLog) { m_eventLog = std::move(eventLog); }

void ODevice::LogCalibrationRead() const {
  if (m_eventLog) {
    m_eventLog(kCalibrationReadEvent + m_strCalFile);
  }
}

}  // namespace scrivo
