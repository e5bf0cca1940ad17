#include "Scrivo/devices/OTachDevice.h"

#include <mutex>

#include "shared/channels/ODigitalData.h"

namespace scrivo {

OTachDevice::OTachDevice(DeviceEventLog eventLog) : ODevice(std::move(eventLog)) {}

OTachDevice::~OTachDevice() { Close(); }

bool OTachDevice::LoadCalibration() {
  ReadCalibration();
  return m_raw.Create();
}

void OTachDevice::Close() { m_raw.Close(); }

double OTachDevice::GetValue() {
  double value = 0.0;
  Process(value);
  return value;
}

void OTachDevice::ReadCalibration() {
  korvane::CCalibTach calib;
  if (calib.ReadCalFile(m_strCalFile)) {
    LogCalibrationRead();
  }
  korvane::TachSettings settings;
  calib.GetSettings(settings);
  std::lock_guard<std::recursive_mutex> guard(m_lock);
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

bool OTachDevice::ReadRaw(double& x) { return ReadDampedInput(m_raw.Read(), m_lock, m_pInput, x); }

bool OTachDevice::Process(double& out) {
  double x = 0.0;
  if (!ReadRaw(x)) {
    return false;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  out = x * m_dFactor;
  return true;
}

}  // namespace scrivo
