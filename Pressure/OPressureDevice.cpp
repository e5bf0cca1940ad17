/*
 * Turns raw acquisition records into one pressure in psi. Applying a transducer reads the list
 * file into a local copy, then builds the damped inputs and stores the line and table, or the
 * quartz coefficients, under m_lock. Read copies the raw records first, then takes the same lock
 * and evaluates the mode in force. The lock has to be re-entrant because Apply holds it while
 * calling setters that take it again. The list file is read outside the lock, the coefficient file
 * inside it.
 */
#include "Pressure/OPressureDevice.h"

#include <cmath>

#include "platform/messagebox/Prompter.h"
#include "shared/channels/OAnalogData.h"

namespace baromix {

using korvane::CCalibPressure;
using korvane::CTransducer;

namespace {

// The transducer's name without folder and extension.
std::string CoefficientName(const std::string& fileName) {
  // Only the last extension is cut: "probe.2.cff" gives "probe.2", and a name without a dot is
  // returned whole.
  const std::size_t dot = fileName.find_last_of('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::unique_ptr<korvane::ODigitalData> FrequencyInput(int channel, double timeSample) {
  auto input = std::make_unique<korvane::ODigitalData>();
  input->ResizeAverage(korvane::DampingRingLengthForSpan(timeSample));
  input->SetChannel(channel);
  return input;
}

}  // namespace

OPressureDevice::OPressureDevice(std::string applicationName, std::string calibrationPath,
                                 std::function<void()> notifyDeviceChanged)
    : m_strApplicationName(std::move(applicationName)),
      m_strCalibrationPath(std::move(calibrationPath)),
      m_notifyDeviceChanged(std::move(notifyDeviceChanged)) {}

OPressureDevice::~OPressureDevice() = default;

// The result tells only whether the raw blocks opened; a refused list or an unreadable coefficient
// file does not show in it.
bool OPressureDevice::Open(const CTransducer& record, bool notify) {
  ApplyTransducer(record, notify);
  return m_raw.Open();
}

bool OPressureDevice::Open(bool notify) {
  LoadTransducer(notify);
  return m_raw.Open();
}

void OPressureDevice::Close() { m_raw.Close(); }

bool OPressureDevice::ReadPressureInput(double& value) {
  value = ReadInput([this] { return m_pPressureInput.get(); });
  return true;
}

bool OPressureDevice::ReadTemperatureInput(double& value) {
  value = ReadInput([this]() -> korvane::OBasicData* { return m_pTemperatureInput.get(); });
  return true;
}

// The input is picked by a callback that runs under the lock, so an apply on another thread cannot
// replace and free it between the choice and its use.
double OPressureDevice::ReadInput(const std::function<korvane::OBasicData*()>& which) {
  RawPair raw;
  m_raw.Read(raw.first, raw.second);  // copied before the lock is taken
  std::lock_guard lock(m_lock);
  return InputValue(which(), raw);
}

double OPressureDevice::InputValue(korvane::OBasicData* input, const RawPair& raw) {
  if (input == nullptr) {
    return 0.0;
  }
  // Channel 4, for example, is taken from the first record and channel 5 from the second.
  return input->GetValue(input->GetChannel() < 5 ? raw.first : raw.second);
}

bool OPressureDevice::Read(double& psi) {
  RawPair raw;
  m_raw.Read(raw.first, raw.second);
  std::lock_guard lock(m_lock);
  if (!m_pPressureInput) {
    return false;
  }
  // Still under the lock, so the input, the mode and the calibration used below belong to the same
  // transducer.
  const double x = InputValue(m_pPressureInput.get(), raw);
  double value = 0.0;
  switch (m_nMode) {
    case kModeLine:
      // A nonzero linear flag uses the straight line alone; otherwise the table is evaluated in
      // the transducer's unit, with the line handed along.
      value = m_nLinear != 0 ? m_line.Value(x) : korvane::MultipointPressure(m_aryPoints, m_nUnit, x, m_line);
      break;
    case kModeQuartz:
      // Without coefficients this is 0.0 psi (the operator was told why when
      // the file could not be read), so the gauge does not freeze on its last value.
      value = korvane::QuartzdynePressure(m_coefficients, x, InputValue(m_pTemperatureInput.get(), raw));
      break;
    default:
      return false;
  }
  // Refuses infinities as well as NaN, so the acquisition thread never publishes either.
  if (!std::isfinite(value)) {
    return false;
  }
  psi = value;
  return true;
}

// Also switches to the line mode, but leaves the kind, the input and the multipoint table alone;
// ApplyLineInput sets those around this call.
void OPressureDevice::SetLinearCalibration(const CTransducer& record) {
  std::lock_guard lock(m_lock);
  m_strName = record.GetName();
  m_nLinear = record.m_Settings.nLinear;
  m_nUnit = record.m_Settings.nPressureUnit;
  m_nMode = kModeLine;
  korvane::PressureLine::FromSettings(record.m_Settings, m_line);
}

// Kind, line and table come from the record, while the list supplies the quartz inputs and
// coefficient file. When LoadList refuses, the method ends before Finish, so there is neither a
// message box from here nor a notice.
void OPressureDevice::ApplyTransducer(const CTransducer& record, bool notify) {
  auto list = MakeTransducerList(m_strApplicationName);
  if (!LoadList(*list)) {
    return;
  }
  Finish(Apply(&record, record.m_Settings.nKind, *list), notify);
}

void OPressureDevice::LoadTransducer(bool notify) {
  auto list = MakeTransducerList(m_strApplicationName);
  if (!LoadList(*list)) {
    return;
  }
  // The current transducer belongs to the local list, so Apply has to copy what it keeps before
  // this method returns.
  Finish(Apply(list->GetCurrentTransducer(), list->m_nMode, *list), notify);
}

bool OPressureDevice::LoadList(CCalibPressure& list) const {
  if (list.ReadCalFile(m_strCalibrationPath)) {
    return true;
  }
  // The input pointer is replaced under this lock, so even testing it for null needs the lock.
  std::lock_guard lock(m_lock);
  return !m_pPressureInput;  // a first load goes on with the factory transducer in memory
}

bool OPressureDevice::Apply(const CTransducer* record, int kind, const CCalibPressure& list) {
  // Held for the whole change, so Read sees either the old transducer or the new one, never a new
  // input with an old line.
  std::lock_guard lock(m_lock);
  m_nKind = kind;
  if (kind == korvane::kPressureModeQuartz) {
    return ApplyQuartz(list);
  }
  // Without a record only m_nKind changes: the earlier input, line and mode stay in force, and the
  // result is still true because no coefficient file failed.
  if (record != nullptr &&
      (kind == korvane::kTransducerAnalogInput || kind == korvane::kTransducerFrequencyInput)) {
    ApplyLineInput(*record, kind);
  }
  return true;
}

void OPressureDevice::ApplyLineInput(const CTransducer& record, int kind) {
  const korvane::TransducerSettings& s = record.m_Settings;
  std::unique_ptr<korvane::OBasicData> input;
  // The averaging length comes from the damping setting for an analog input, but from the time
  // sample for a frequency input.
  if (kind == korvane::kTransducerAnalogInput) {
    input = std::make_unique<korvane::OAnalogData>();
    input->ResizeAverage(korvane::DampingRingLength(s.nDamping));
  } else {
    input = std::make_unique<korvane::ODigitalData>();
    input->ResizeAverage(korvane::DampingRingLengthForSpan(s.dTimeSample));
  }
  input->SetChannel(s.nChannel);
  SetLinearCalibration(record);
  SetMultipoints(&record);  // the table travels with its transducer
  // The new input is fully set up before it replaces and frees the old one.
  m_pPressureInput = std::move(input);
}

// Called with the lock held. Inputs, mode and name are switched before the file is read, so a
// false result still leaves the device in quartz mode.
bool OPressureDevice::ApplyQuartz(const CCalibPressure& list) {
  m_pPressureInput = FrequencyInput(list.m_nPressureChannel, list.m_dPressureTimeSample);
  m_pTemperatureInput = FrequencyInput(list.m_nTemperatureChannel, list.m_dTemperatureTimeSample);
  m_nMode = kModeQuartz;
  m_strName = CoefficientName(list.m_strCoefficientFile);
  return list.ReadCoefficientFile(m_coefficients);  // the previous coefficients stay on failure
}

// Ignored while there is no input. Moving from channel 4 to 5 also changes the record used,
// because InputValue asks the input for its channel on each reading.
void OPressureDevice::SetPressureChannel(int channel) {
  std::lock_guard lock(m_lock);
  if (m_pPressureInput) m_pPressureInput->SetChannel(channel);
}

void OPressureDevice::SetTemperatureChannel(int channel) {
  std::lock_guard lock(m_lock);
  if (m_pTemperatureInput) m_pTemperatureInput->SetChannel(channel);
}

// A null transducer leaves the present table in place.
void OPressureDevice::SetMultipoints(const CTransducer* transducer) {
  if (transducer == nullptr) {
    return;
  }
  std::lock_guard lock(m_lock);
  m_aryPoints = transducer->m_aryPoints;
}

void OPressureDevice::Finish(bool applied, bool notify) const {
  // The box is shown after the lock is released, so readings go on meanwhile.
  if (!applied) {
    platform::messageBox(CCalibPressure::kCoefficientFileUnreadable,
                         platform::mb::OK | platform::mb::ICONERROR);
  }
  // The notice goes out even when the coefficient file failed, since the inputs and mode have
  // changed by then.
  if (notify && m_notifyDeviceChanged) {
    m_notifyDeviceChanged();
  }
}

int OPressureDevice::Kind() const {
  std::lock_guard lock(m_lock);
  return m_nKind;
}

int OPressureDevice::Mode() const {
  std::lock_guard lock(m_lock);
  return m_nMode;
}

std::string OPressureDevice::Name() const {
  std::lock_guard lock(m_lock);
  return m_strName;
}

// Returns a copy made under the lock, so the caller can use it while another transducer is being
// applied.
korvane::QuartzdyneCoefficients OPressureDevice::Coefficients() const {
  std::lock_guard lock(m_lock);
  return m_coefficients;
}

}  // namespace baromix
