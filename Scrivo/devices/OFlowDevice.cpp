#include "Scrivo/devices/OFlowDevice.h"

#include <mutex>

#include "shared/calibration/CCalibFlow.h"

namespace scrivo {

OFlowDevice::OFlowDevice(DeviceEventLog eventLog) : ODevice(std::move(eventLog)) {}

OFlowDevice::~OFlowDevice() { Close(); }

bool OFlowDevice::LoadCalibration() {
  ReadCalibration();
  const bool opened = m_raw.Create();
  ResetTotal();
  return opened;
}

void OFlowDevice::Close() { m_raw.Close(); }

void OFlowDevice::ReadCalibration() {
  korvane::CCalibFlow calib;
  if (calib.ReadCalFile(m_strCalFile)) {
    LogCalibrationRead();
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_cal.nMode = calib.m_nSignalMode;
  if (m_cal.nMode == 0) {
    calib.ComputeAnalogCoefficients();
    calib.GetSlopeOffset(m_cal.dGain, m_cal.dOffset);
  } else if (m_cal.nMode == 1) {
    calib.ComputePulseIncrement();
  } else {
    m_published.store(m_cal);
    return;
  }
  m_cal.nAnalogChannel = calib.m_nRateChannel;
  m_cal.nCounterChannel = calib.m_nVolumeChannel;
  m_cal.dVolumePerCount = calib.m_dVolumeIncrementM3;
  m_published.store(m_cal);
}

OFlowDevice::Calibration OFlowDevice::CurrentCalibration() const { return m_published.load(); }

// Runs on every sample: no lock of the device's own, and only the box
// records the channels name are copied (once when both lie in one box).
bool OFlowDevice::GetRateAndVolume(double& rate, double& volume) {
  const Calibration cal = CurrentCalibration();
  const auto [counter, analog] = m_raw.InputsOf(cal.nCounterChannel, cal.nAnalogChannel);
  // Unsigned: a total that wrapped past 2^32 since the reset still counts up.
  const std::uint32_t counted = counter.total - cal.nBaseCount;
  volume = counted * cal.dVolumePerCount;
  if (cal.nMode == 0) {
    rate = static_cast<double>(analog.volts) * cal.dGain + cal.dOffset;
  } else if (cal.nMode == 1) {
    rate = counter.rate * cal.dVolumePerCount;
  }
  return true;
}

void OFlowDevice::ResetTotal() {
  const RawRecords records = m_raw.Read();
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_cal.nBaseCount = records.For(m_cal.nCounterChannel).total[InputIndexOfChannel(m_cal.nCounterChannel)];
  m_published.store(m_cal);
}

}  // namespace scrivo
