/*
 * Computes line tension from a load cell reading, corrected by a sheave factor. ReadCalibration
 * takes the file's current transducer and replaces gain, table, input and sheave values under one
 * hold of the device lock, or changes nothing if the record is unusable. Process damps the input,
 * then follows the transducer's kind: slickline goes through a polynomial, the others through a
 * straight line or a table. Methods call each other with the lock held, which works because it is
 * re-entrant.
 */
#include "Scrivo/devices/OWeightDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "Scrivo/calibration/CCalibWeight.h"
#include "shared/calibration/WeightFormulas.h"
#include "shared/channels/OAnalogData.h"
#include "shared/channels/ODigitalData.h"

namespace scrivo {
namespace {

InputPointer MakeInput(const korvane::LOADCELL_T& record) {
  InputPointer input;
  if (record.nKind == korvane::kTransducerDigital) {
    input = std::make_unique<korvane::ODigitalData>();
    input->ResizeAverage(korvane::DampingRingLengthForSpan(record.dTimeSample));
  } else {
    input = std::make_unique<korvane::OAnalogData>();
    input->ResizeAverage(korvane::DampingRingLength(record.nDamping));
  }
  // Limited while still unsigned: 4294967295 becomes 8, where a cast made first would turn it into
  // a negative channel that the limit lets through.
  input->SetChannel(static_cast<int>(std::min<std::uint32_t>(record.nChannel, 8)));
  return input;
}

// The slickline entry a record names, zero when the index lies past the list.
korvane::OSlickCoeff SlickCoeffOf(const CCalibWeight& calib, std::uint32_t lineEntry) {
  korvane::OSlickCoeff coeff;
  // The list takes a signed index, so a larger entry would arrive negative; it skips the lookup
  // and leaves coeff as constructed.
  if (lineEntry <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    calib.GetSlickCoeff(coeff, static_cast<std::int32_t>(lineEntry));
  }
  return coeff;
}

}  // namespace

OWeightDevice::OWeightDevice(DeviceEventLog eventLog)
    : OInputDevice(std::move(eventLog), RawBlockPair::Boxes::FirstOnly) {}

OWeightDevice::~OWeightDevice() = default;

void OWeightDevice::ReadCalibration() {
  CCalibWeight calib;
  if (calib.ReadCalFile(m_strCalFile)) {
    LogCalibrationRead();
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  korvane::LOADCELL_T record;
  const korvane::OLoadCell* cell = calib.GetCurrentLoadCell(record);
  if (cell == nullptr) {
    return;  // no usable current transducer: everything stays
  }
  // ApplyTransducerRecord works out the gain from m_nKind and m_SlickCoeff, so both must be set
  // before the call. The old values are kept to be put back if the record is refused; otherwise
  // the old gain would be used with the new kind.
  const korvane::OSlickCoeff previousSlick = m_SlickCoeff;
  const std::uint32_t previousKind = m_nKind;
  m_nKind = calib.GetCurrentKind();
  if (m_nKind == korvane::kTransducerSlickLine) {
    m_SlickCoeff = SlickCoeffOf(calib, record.nLineEntry);
  }
  if (!ApplyTransducerRecord(record)) {
    m_SlickCoeff = previousSlick;
    m_nKind = previousKind;
    return;
  }
  // From here on the record is accepted, so the table, input and sheave values can follow it.
  m_aryPoints = cell->m_aryPoints;
  m_pInput = MakeInput(record);
  SetInline(static_cast<int>(record.nInline));
  SetSheaveAngle(record.dSheaveAngle);
}

bool OWeightDevice::ApplyTransducerRecord(const korvane::LOADCELL_T& record) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // Slickline gain is displacement per volt, to feed the polynomial; the other kinds convert
  // full-scale tension to lbf first, so their gain is lbf per volt.
  const double numerator = m_nKind == korvane::kTransducerSlickLine
                               ? m_SlickCoeff.m_dDisplacement
                               : korvane::TensionToLbf(record.nTensionUnit, record.dFullScaleTension);
  const std::optional<double> gain =
      korvane::FiniteGain(numerator, record.dFullScaleVoltage, record.dZeroVoltage);
  if (!gain || !std::isfinite(record.dZeroVoltage)) {
    return false;
  }
  m_strName = record.szName;
  m_dZeroVoltage = record.dZeroVoltage;
  m_nTensionUnit = record.nTensionUnit;
  m_nLinear = static_cast<int>(record.nLinear);
  m_dGain = *gain;
  m_bRecordApplied = true;
  return true;
}

void OWeightDevice::SetInline(int inlineFlag) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_nInline = inlineFlag;
  UpdateSheaveFactor();
}

void OWeightDevice::SetSheaveAngle(double angle) {
  // The angle and the factor both stay as they were, so a record holding 180.0 keeps the previous
  // transducer's angle.
  if (angle == 180.0) {
    return;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_dSheaveAngle = angle;
  UpdateSheaveFactor();
}

void OWeightDevice::UpdateSheaveFactor() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  const double factor = korvane::SheaveFactor(m_nInline != 0, m_dSheaveAngle);
  // Keeps an infinity or NaN out of the factor, which multiplies every result in Process.
  if (std::isfinite(factor)) {
    m_dSheaveFactor = factor;
  }
}

double OWeightDevice::GetSheaveFactor() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_dSheaveFactor;
}

bool OWeightDevice::ReadRaw(double& x) { return ReadInput(x); }

double OWeightDevice::Interpolate(double x) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // With a zero of 0.5 V and a gain of 1000 lbf per volt, 2.5 V gives 2000 lbf.
  const double line = (x - m_dZeroVoltage) * m_dGain;
  if (m_nLinear != 0) {
    return line;
  }
  if (m_aryPoints.size() >= 2) {
    // The table takes the reading itself, so the zero voltage and gain play no part here.
    return korvane::InterpolateTension(m_aryPoints, m_nTensionUnit, x);
  }
  return m_bRecordApplied ? line : 0.0;
}

double OWeightDevice::SlickPolynomial(double y) const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return CCalibWeight::EvalSlickCoeff(y, m_SlickCoeff);
}

bool OWeightDevice::Process(double& out) {
  double x = 0.0;
  if (!ReadRaw(x)) {
    return false;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (m_nKind == korvane::kTransducerSlickLine) {
    // The sheave factor scales the displacement before the polynomial, whose result need not be
    // proportional to its input; moving it outside would change the tension. In the other branch
    // it scales the tension itself.
    out = SlickPolynomial((x - m_dZeroVoltage) * m_dGain * m_dSheaveFactor);
  } else {
    out = Interpolate(x) * m_dSheaveFactor;
  }
  return true;
}

}  // namespace scrivo
