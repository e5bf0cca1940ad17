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
  m_nMode = calib.m_nSignalMode;
  if (m_nMode == 0) {
    calib.ComputeAnalogCoefficients();
    calib.GetSlopeOffset(m_dGain, m_dOffset);
  } else if (m_nMode == 1) {
    calib.ComputePulseIncrement();
  } else {
    return;
  }
  m_nAnalogChannel = calib.m_nRateChannel;
  m_nCounterChannel = calib.m_nVolumeChannel;
  m_dVolumePerCount = calib.m_dVolumeIncrementM3;
}

void OFlowDevice::GetRateAndVolume(double& rate, double& volume) {
  const RawRecords records = m_raw.Read();
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  const korvane::RawAcquisitionRecord& counter = records.For(m_nCounterChannel);
  const int k = InputIndexOfChannel(m_nCounterChannel);
  const std::uint32_t total = counter.total[k];
  // Unsigned: a total that wrapped past 2^32 since the reset still counts up.
  const std::uint32_t counted = total - m_nBaseCount;
  volume = counted * m_dVolumePerCount;
  if (m_nMode == 0) {
    const float volts = records.For(m_nAnalogChannel).analog[InputIndexOfChannel(m_nAnalogChannel)];
    rate = static_cast<double>(volts) * m_dGain + m_dOffset;
  } else if (m_nMode == 1) {
    const double countRate = counter.rate[k];
    rate = countRate * m_dVolumePerCount;
  }
}

void OFlowDevice::ResetTotal() {
  const RawRecords records = m_raw.Read();
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_nBaseCount = records.For(m_nCounterChannel).total[InputIndexOfChannel(m_nCounterChannel)];
}

}  // namespace scrivo
