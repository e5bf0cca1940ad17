/*
 * Turns the record in the raw block into a weight in lbf. LoadTransducer and SetTransducer read
 * the calibration file and, through Install, set the kind, the gain, the point table and a fresh
 * damped channel, which ReadWeight then uses under the lock: slickline readings go through the
 * polynomial, the others through a straight line or the table. The setters take the lock again
 * while their callers hold it, so it must stay recursive. Calibration file reads and raw block
 * calls stay outside the lock.
 */
#include "Weight/OWeightDevice.h"

#include <cmath>

#include "shared/calibration/TransducerKind.h"
#include "shared/calibration/WeightFormulas.h"
#include "shared/channels/OAnalogData.h"
#include "shared/channels/ODigitalData.h"

namespace heftor {

using korvane::CalFile;
using korvane::LOADCELL_T;
using korvane::MULTIPOINTS_T;

namespace {

constexpr double kNewtonsPerLbf = 4.44822161525;

// The slickline polynomial gives tension in the transducer's unit.
double SlickTensionToLbf(std::uint32_t unit, double tension) {
  // A unit with no case passes unchanged, as lbf already. 525 N becomes 525 / 4.44822161525 =
  // 118.02 lbf.
  switch (unit) {
    case korvane::kTensionN:
      return tension / kNewtonsPerLbf;
    case korvane::kTensionDaN:
      return tension * (10 / kNewtonsPerLbf);
    case korvane::kTensionKN:
      return tension * (1000 / kNewtonsPerLbf);
    case korvane::kTensionMN:
      return tension * (1000000 / kNewtonsPerLbf);
    default:
      return tension;
  }
}

}  // namespace

OWeightDevice::OWeightDevice(PathSource calibrationPath, Notice deviceChanged)
    : m_calibrationPath(std::move(calibrationPath)), m_deviceChanged(std::move(deviceChanged)) {}

OWeightDevice::~OWeightDevice() = default;

void OWeightDevice::LoadTransducer(bool notify) {
  CalFile file;
  const bool usable = file.ReadCalFile(m_calibrationPath()) != CalFile::ReadResult::Unusable;
  {
    Lock lock(m_lock);
    // A file that could not be used leaves a loaded transducer as it was.
    const bool keep = !usable && m_pChannel;
    // A kind out of range reads list 0 instead, so that List never gets a bad index here; the
    // file's own kind is still the one Install checks.
    const auto& list =
        file.List(file.m_nCurrentKind < korvane::kTransducerKindCount ? file.m_nCurrentKind : 0);
    const auto index = static_cast<std::size_t>(file.m_nCurrentIndex);
    if (!keep && index < list.size()) {
      const korvane::OLoadCell& cell = *list[index];
      LOADCELL_T record = cell.m_settings;
      record.nKind = file.m_nCurrentKind;
      if (Install(record, cell.m_aryPoints, file)) {
        Finish(record, notify);
      }
    }
  }
  // Done outside the lock and even when no transducer was installed, so the block is there for a
  // later one.
  m_rawBlock.Create();
}

bool OWeightDevice::SetTransducer(const korvane::OLoadCell& loadCell, bool notify) {
  CalFile file;
  file.ReadCalFile(m_calibrationPath());
  {
    Lock lock(m_lock);
    if (Install(loadCell.m_settings, loadCell.m_aryPoints, file)) {
      Finish(loadCell.m_settings, notify);
    }
  }
  return m_rawBlock.Create();
}

bool OWeightDevice::Install(const LOADCELL_T& record, const std::vector<MULTIPOINTS_T>& points,
                            const CalFile& file) {
  if (!korvane::IsTransducerKind(record.nKind)) {
    return false;
  }
  Lock lock(m_lock);
  // The kind and the slickline entry must be set before ApplyTransducerRecord, which picks the
  // gain's numerator by them; otherwise the gain would come from the previous transducer.
  m_nKind = static_cast<std::int32_t>(record.nKind);
  if (record.nKind == korvane::kTransducerSlickLine) {
    TakeSlickEntry(file, record.nLineEntry);
  }
  ApplyTransducerRecord(record);
  m_aryPoints = points;
  // A new channel object replaces the old one, so no readings taken with the previous transducer
  // enter its average.
  m_pChannel = MakeChannel(record);
  return true;
}

std::unique_ptr<korvane::OBasicData> OWeightDevice::MakeChannel(const LOADCELL_T& record) const {
  std::unique_ptr<korvane::OBasicData> channel;
  if (record.nKind == korvane::kTransducerDigital) {
    channel = std::make_unique<korvane::ODigitalData>(korvane::ChannelNumbering::WeightProgram);
    channel->ResizeAverage(korvane::DampingRingLengthForSpan(record.dTimeSample));
  } else {
    channel = std::make_unique<korvane::OAnalogData>(korvane::ChannelNumbering::WeightProgram);
    channel->ResizeAverage(korvane::DampingRingLength(record.nDamping));
  }
  channel->SetChannel(static_cast<int>(record.nChannel));
  return channel;
}

void OWeightDevice::TakeSlickEntry(const CalFile& file, std::uint32_t index) {
  // Reset first, so an index past the list leaves a default entry and not the previous
  // transducer's line.
  m_slickEntry = korvane::OSlickCoeff{};
  if (index < file.m_arySlickCoeff.size()) {
    m_slickEntry = *file.m_arySlickCoeff[index];
  }
}

void OWeightDevice::Finish(const LOADCELL_T& record, bool notify) {
  SetInline(record.nInline != 0);
  SetSheaveAngle(record.dSheaveAngle);
  if (notify && m_deviceChanged) {
    // Runs while the caller still holds the device lock, so the notice must not wait for another
    // thread that needs the device.
    m_deviceChanged();
  }
}

void OWeightDevice::SetSlickEntry(const korvane::OSlickCoeff& entry) {
  Lock lock(m_lock);
  m_slickEntry = entry;
}

void OWeightDevice::CloseRawBlock() { m_rawBlock.Close(); }

bool OWeightDevice::ReadRaw(double& raw) {
  korvane::RawAcquisitionRecord record;
  m_rawBlock.Read(record);
  Lock lock(m_lock);
  raw = DampedRaw(record);
  return true;
}

double OWeightDevice::DampedRaw(const korvane::RawAcquisitionRecord& record) {
  return m_pChannel ? m_pChannel->GetValue(record) : 0.0;
}

bool OWeightDevice::ReadWeight(double& weight) {
  // The raw record is copied before the device lock is taken, so a slow
  // block never holds up the window's calls; the damping and the
  // calibration then run in one hold of the lock.
  korvane::RawAcquisitionRecord record;
  m_rawBlock.Read(record);
  Lock lock(m_lock);
  const double x = DampedRaw(record);
  // The slickline branch already has the sheave factor inside its displacement, because the
  // polynomial is not proportional to its input; the other kinds are simply multiplied.
  const double value =
      m_nKind == korvane::kTransducerSlickLine ? SlickWeight(x) : InterpolateHeld(x) * m_dSheaveFactor;
  // Infinity is refused like NaN, and the caller's weight is left untouched.
  if (!std::isfinite(value)) {
    return false;
  }
  weight = value;
  return true;
}

double OWeightDevice::SlickWeight(double x) const {
  // With a zero of 0.25 V, a gain of 0.25 in per volt and a sheave factor of 1, 2.25 V gives 0.5
  // in; a polynomial of 100·y² + 1000·y then yields 525 in the transducer's unit.
  const double displacement = (x - m_dZeroReading) * m_dGain * m_dSheaveFactor;
  return SlickTensionToLbf(static_cast<std::uint32_t>(m_nUnit),
                           korvane::EvalSlickPolynomial(m_slickEntry, displacement));
}

double OWeightDevice::Interpolate(double x) const {
  Lock lock(m_lock);
  return InterpolateHeld(x);
}

double OWeightDevice::InterpolateHeld(double x) const {
  if (m_nLinear != 0) {
    // The gain already holds the conversion to lbf: 1 daN at 2.0 V with a zero of 0 gives 1.124
    // lbf per volt, so 1.0 V weighs 1.124 lbf.
    return (x - m_dZeroReading) * m_dGain;
  }
  if (m_aryPoints.size() < 2) {
    // The two points of the record: nothing at the zero reading, full scale at its reading.
    const double fullScale = korvane::TensionToLbf(static_cast<std::uint32_t>(m_nUnit), m_dFullScaleTension);
    return (x - m_dZeroReading) * korvane::LinearGain(fullScale, m_dFullScaleReading, m_dZeroReading);
  }
  return korvane::InterpolateTension(m_aryPoints, static_cast<std::uint32_t>(m_nUnit), x);
}

void OWeightDevice::ChangeSheave(bool inlineFlag, double angle) {
  CalFile file;
  const bool usable = file.ReadCalFile(m_calibrationPath()) != CalFile::ReadResult::Unusable;
  Lock lock(m_lock);
  // A file that could not be read is never replaced by what it would have held.
  if (usable && korvane::IsTransducerKind(file.m_nCurrentKind)) {
    auto& list = file.List(file.m_nCurrentKind);
    const auto index = static_cast<std::size_t>(file.m_nCurrentIndex);
    const bool sheaveKind = file.m_nCurrentKind == korvane::kTransducerAnalog ||
                            file.m_nCurrentKind == korvane::kTransducerDigital;
    // Only analog and digital transducers get the settings in the file; for the other kinds it is
    // written back as read.
    if (sheaveKind && index < list.size()) {
      list[index]->m_settings.dSheaveAngle = angle;
      list[index]->m_settings.nInline = inlineFlag ? 1 : 0;
    }
    if (!sheaveKind || index < list.size()) {
      file.WriteCalFile(m_calibrationPath(), false);
    }
  }
  // The device takes the settings even when the file could not be read or written.
  SetInline(inlineFlag);
  SetSheaveAngle(angle);
}

void OWeightDevice::ApplyTransducerRecord(const LOADCELL_T& record) {
  Lock lock(m_lock);
  m_strName = record.szName;
  m_dZeroReading = record.dZeroVoltage;
  m_nUnit = static_cast<std::int32_t>(record.nTensionUnit);
  m_nLinear = static_cast<std::int32_t>(record.nLinear);
  m_dFullScaleTension = record.dFullScaleTension;
  m_dFullScaleReading = record.dFullScaleVoltage;
  // A slickline gain maps the reading to displacement, 0.5 in over 2 V being 0.25 per volt, and
  // leaves the unit to SlickTensionToLbf; the other gains are in lbf per unit of reading.
  const double numerator = m_nKind == korvane::kTransducerSlickLine
                               ? m_slickEntry.m_dDisplacement
                               : korvane::TensionToLbf(record.nTensionUnit, record.dFullScaleTension);
  m_dGain = korvane::LinearGain(numerator, record.dFullScaleVoltage, record.dZeroVoltage);
}

void OWeightDevice::SetChannel(int n) {
  Lock lock(m_lock);
  if (m_pChannel) {
    m_pChannel->SetChannel(n);
  }
}

void OWeightDevice::SetInline(bool inlineFlag) {
  Lock lock(m_lock);
  m_nInline = inlineFlag ? 1 : 0;
  UpdateSheaveFactor();
}

void OWeightDevice::SetSheaveAngle(double angle) {
  Lock lock(m_lock);
  if (angle == 180.0) {
    return;
  }
  m_dSheaveAngle = angle;
  UpdateSheaveFactor();
}

void OWeightDevice::UpdateSheaveFactor() {
  Lock lock(m_lock);
  m_dSheaveFactor = korvane::SheaveFactor(m_nInline != 0, m_dSheaveAngle);
}

std::int32_t OWeightDevice::Kind() const {
  Lock lock(m_lock);
  return m_nKind;
}

std::string OWeightDevice::Name() const {
  Lock lock(m_lock);
  return m_strName;
}

double OWeightDevice::SheaveAngle() const {
  Lock lock(m_lock);
  return m_dSheaveAngle;
}

bool OWeightDevice::Inline() const {
  Lock lock(m_lock);
  return m_nInline != 0;
}

double OWeightDevice::GetSheaveFactor() const {
  Lock lock(m_lock);
  return m_dSheaveFactor;
}

double OWeightDevice::Gain() const {
  Lock lock(m_lock);
  return m_dGain;
}

}  // namespace heftor
