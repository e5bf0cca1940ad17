/*
 * Computes a flow meter's rate and volume from the raw blocks, undamped. A load reads the
 * calibration into m_cal, opens the blocks and takes the counter's present total as the base for
 * the volume. Publish copies what a sample needs into m_sampling, and GetRateAndVolume works from
 * that copy alone. Code that changes m_cal must therefore publish afterwards, or samples go on
 * with the old values.
 */
#include "Scrivo/devices/OFlowDevice.h"

#include <mutex>

#include "shared/calibration/CCalibFlow.h"

namespace scrivo {

OFlowDevice::OFlowDevice(DeviceEventLog eventLog) : ODevice(std::move(eventLog)) { Publish(); }

OFlowDevice::~OFlowDevice() { Close(); }

bool OFlowDevice::LoadCalibration() {
  ReadCalibration();
  const bool opened = m_raw.Create();
  // Comes last because it needs the new counter channel and open blocks: unmapped blocks read
  // zeros, so the base would be 0.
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
    // Any other mode keeps the earlier gain, channels and increment; only the rate choice changes,
    // to Unchanged.
    Publish();
    return;
  }
  m_cal.nAnalogChannel = calib.m_nRateChannel;
  m_cal.nCounterChannel = calib.m_nVolumeChannel;
  m_cal.dVolumePerCount = calib.m_dVolumeIncrementM3;
  Publish();
}

void OFlowDevice::Publish() {
  Sampling sampling{};
  sampling.dGain = m_cal.dGain;
  sampling.dOffset = m_cal.dOffset;
  sampling.dVolumePerCount = m_cal.dVolumePerCount;
  sampling.nBaseCount = m_cal.nBaseCount;
  sampling.rate = m_cal.nMode == 0   ? Sampling::FromAnalog
                  : m_cal.nMode == 1 ? Sampling::FromCounter
                                     : Sampling::Unchanged;
  sampling.analog = m_raw.PlaceOf(m_cal.nAnalogChannel);
  sampling.counter = m_raw.PlaceOf(m_cal.nCounterChannel);
  m_sampling.store(sampling);
}

// Runs on every sample: no lock of the device's own, and only the box
// records the channels name are copied (once when both lie in one box).
bool OFlowDevice::GetRateAndVolume(double& rate, double& volume) {
  const Sampling s = m_sampling.load();
  const auto [counter, analog] = m_raw.InputsOf(s.counter, s.analog);
  // Unsigned: a total that wrapped past 2^32 since the reset still counts up.
  const std::uint32_t counted = counter.total - s.nBaseCount;
  // With a base of 4294967290 and a total of 4, counted is 10; at 0.001 m3 per count the volume is
  // 0.01 m3.
  volume = counted * s.dVolumePerCount;
  if (s.rate == Sampling::FromAnalog) {
    rate = static_cast<double>(analog.volts) * s.dGain + s.dOffset;
  } else if (s.rate == Sampling::FromCounter) {
    rate = counter.rate * s.dVolumePerCount;
  }
  return true;
}

void OFlowDevice::ResetTotal() {
  const RawRecords records = m_raw.Read();
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_cal.nBaseCount = records.For(m_cal.nCounterChannel).total[InputIndexOfChannel(m_cal.nCounterChannel)];
  Publish();
}

}  // namespace scrivo
