/*
 * Turns raw readings into pressure in one of two ways, chosen by m_nEvaluation: a transducer's
 * table or straight line on one input, or the quartz polynomial on a pressure and a temperature
 * input. ReadCalibration picks the way from the file's signal mode and replaces inputs and values
 * under the device lock. Process then damps the inputs that way needs and evaluates them. A signal
 * mode other than the three handled leaves the previous inputs and evaluation working.
 */
#include "Scrivo/devices/OPressureDevice.h"

#include <cmath>
#include <mutex>

#include "platform/messagebox/Prompter.h"
#include "shared/calibration/PressureValue.h"
#include "shared/channels/OAnalogData.h"
#include "shared/channels/ODigitalData.h"

namespace scrivo {

OPressureDevice::OPressureDevice(DeviceEventLog eventLog)
    : OInputDevice(std::move(eventLog), RawBlockPair::Boxes::Both) {}

OPressureDevice::~OPressureDevice() = default;

void OPressureDevice::SetQuartzProgram(std::string programName) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_strQuartzProgram = std::move(programName);
}

void OPressureDevice::ReadCalibration() {
  // The name is copied out so that the quartz settings and the calibration file are read without
  // the lock, and samples on other threads need not wait for them.
  std::string quartzProgram;
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    quartzProgram = m_strQuartzProgram;
  }
  korvane::CCalibPressure calib(quartzProgram.empty() ? korvane::QuartzInputs{}
                                                      : korvane::QuartzInputs::Read(quartzProgram));
  if (calib.ReadCalFile(m_strCalFile)) {
    LogCalibrationRead();
  }
  bool coefficientsRead = true;
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_nSignalType = calib.m_nMode;
    if (m_nSignalType == korvane::kPressureModeAnalog || m_nSignalType == korvane::kPressureModeFrequency) {
      LoadTransducer(calib, m_nSignalType == korvane::kPressureModeFrequency);
    } else if (m_nSignalType == korvane::kPressureModeQuartz) {
      coefficientsRead = LoadQuartz(calib);
    }
  }
  // Shown without the device lock: other threads go on computing meanwhile.
  if (!coefficientsRead) {
    platform::messageBox(korvane::CCalibPressure::kCoefficientFileUnreadable,
                         platform::mb::OK | platform::mb::ICONERROR);
  }
}

void OPressureDevice::LoadTransducer(const korvane::CCalibPressure& calib, bool frequencyInput) {
  korvane::TransducerSettings settings;
  const korvane::CTransducer* transducer = calib.GetCurrentTransducer();
  // SetCalibration stands last in the test because it changes members: it runs only once the
  // settings and the transducer are both known to exist. Any failure keeps the old table and
  // input.
  if (!calib.GetCurrentSettings(settings) || transducer == nullptr || !SetCalibration(settings)) {
    return;
  }
  InputPointer input;
  if (frequencyInput) {
    input = std::make_unique<korvane::ODigitalData>();
    // A frequency input gives its damping as a time span, which is converted to a ring length; an
    // analog input gives the setting directly.
    input->ResizeAverage(korvane::DampingRingLengthForSpan(settings.dTimeSample));
  } else {
    input = std::make_unique<korvane::OAnalogData>();
    input->ResizeAverage(settings.nDamping);
  }
  input->SetChannel(settings.nChannel);
  // Copied because the transducer belongs to calib, which ends with ReadCalibration. Table, line
  // and input all change under the lock the caller holds.
  m_aryPoints = transducer->m_aryPoints;
  m_pInput = std::move(input);
}

bool OPressureDevice::LoadQuartz(const korvane::CCalibPressure& calib) {
  auto frequencyInput = [](double timeSample, int channel) {
    auto input = std::make_unique<korvane::ODigitalData>();
    input->ResizeAverage(korvane::DampingRingLengthForSpan(timeSample));
    input->SetChannel(channel);
    return input;
  };
  m_pInput = frequencyInput(calib.m_dPressureTimeSample, calib.m_nPressureChannel);
  m_pTemperatureInput = frequencyInput(calib.m_dTemperatureTimeSample, calib.m_nTemperatureChannel);
  // Set before the coefficient file is tried, so after a failed read the device still evaluates as
  // quartz, with the coefficients it had before.
  m_nEvaluation = kEvalTransducer;
  return calib.ReadCoefficientFile(m_Coefficients);
}

bool OPressureDevice::SetCalibration(const korvane::TransducerSettings& settings) {
  // Worked out in a local first, so that refused settings leave m_Line and the flags as they were.
  korvane::PressureLine line;
  if (!korvane::PressureLine::FromSettings(settings, line)) {
    return false;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_nLinear = settings.nLinear;
  m_nPressureUnit = settings.nPressureUnit;
  m_nEvaluation = kEvalMultipoint;
  m_Line = line;
  m_bRecordApplied = true;
  return true;
}

bool OPressureDevice::ReadPressureRaw(double& x) { return ReadInput(x); }

bool OPressureDevice::ReadTemperatureRaw(double& x) {
  return ReadDampedInput(m_raw.Read(), m_lock, m_pTemperatureInput, x);
}

double OPressureDevice::EvalMultipoint(double x) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // The linear flag wins over the table, however many points it has.
  if (m_nLinear != 0) {
    return m_Line.Value(x);
  }
  // Without a transducer the table is empty and nothing has been measured yet.
  if (!m_bRecordApplied) {
    return 0.0;
  }
  return korvane::MultipointPressure(m_aryPoints, m_nPressureUnit, x, m_Line);
}

double OPressureDevice::EvalTransducer(double pressureReading, double temperatureReading) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return korvane::QuartzdynePressure(m_Coefficients, pressureReading, temperatureReading);
}

bool OPressureDevice::Process(double& out) {
  // One copy of the records serves both inputs, taken before the device lock.
  const RawRecords records = m_raw.Read();
  double p = 0.0;
  // Each call moves the input's damping on by one step, so ReadPressureRaw called between samples
  // also shifts the average that Process sees.
  if (!ReadDampedInput(records, m_lock, m_pInput, p)) {
    return false;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // m_nEvaluation is 0 only before a calibration has been set, when m_pInput is still none and the
  // return above has been taken.
  if (m_nEvaluation == kEvalMultipoint) {
    out = EvalMultipoint(p);
  } else if (m_nEvaluation == kEvalTransducer) {
    double t = 0.0;  // stays 0 without a temperature input
    ReadDampedInput(records, m_lock, m_pTemperatureInput, t);
    out = EvalTransducer(p, t);
  }
  return true;
}

}  // namespace scrivo
