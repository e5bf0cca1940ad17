/*
 * Gives the damped devices their common life cycle: calibration first, then the raw blocks, with
 * GetValue falling back to 0.0 when Process has no input.
 */
#include "Scrivo/devices/OInputDevice.h"

#include <utility>

namespace scrivo {

OInputDevice::OInputDevice(DeviceEventLog eventLog, RawBlockPair::Boxes boxes)
    : ODevice(std::move(eventLog)), m_raw(boxes) {}

OInputDevice::~OInputDevice() { m_raw.Close(); }

bool OInputDevice::LoadCalibration() {
  ReadCalibration();
  return m_raw.Create();
}

void OInputDevice::Close() { m_raw.Close(); }

double OInputDevice::GetValue() {
  double value = 0.0;
  Process(value);
  return value;
}

}  // namespace scrivo
