/*
 * Stores and loads transducer records and ties the settings block to the ends of the point table.
 * Serialize goes to Store or Load by the archive's direction; Load picks a body reader by the
 * record's version, and both body readers finish in SettleLoadedPoints. A version-2 record has no
 * zero or full-scale fields, so loading takes them from the first and last points. The first point
 * therefore has to be the zero and the last the full scale.
 */
#include "shared/calibration/OLoadCell.h"

#include <stdexcept>

#include "shared/calibration/FixedText.h"
#include "shared/files/CArchivePos.h"

namespace korvane {
inline namespace calibration {
namespace {

constexpr std::uint32_t kFormatWord = 0;
constexpr std::uint32_t kStoredVersion = 2;
// Smallest size of a stored point, 3 x 8 + 1 = 25 bytes here and 16 in version 1. The comment
// string varies in length, so this is a lower bound for checking a count.
constexpr std::size_t kMinPointBytesV2 = 3 * sizeof(double) + 1;
constexpr std::size_t kMinPointBytesV1 = 2 * sizeof(double);

}  // namespace

OLoadCell& OLoadCell::operator=(const OLoadCell& other) {
  // Appending a table to itself would hand insert iterators into the vector it is growing.
  if (this == &other) {
    return *this;
  }
  m_settings = other.m_settings;
  m_coefficients = other.m_coefficients;
  // A target that already holds 2 points and takes 3 ends with 5.
  m_aryPoints.insert(m_aryPoints.end(), other.m_aryPoints.begin(), other.m_aryPoints.end());
  return *this;
}

void OLoadCell::AddPoint(double tension, double voltage, double enteredTension, std::string comment) {
  m_aryPoints.push_back({tension, voltage, enteredTension, std::move(comment)});
}

void OLoadCell::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

void OLoadCell::UpdateFromPoints() {
  if (m_aryPoints.size() >= 2) {
    TakeEndsFromPoints();
  }
}

void OLoadCell::SetSettings(const LOADCELL_T& settings) {
  // Tested before anything changes, as front and back need a point; after the throw the old
  // settings still stand.
  if (m_aryPoints.empty()) {
    throw std::out_of_range("OLoadCell::SetSettings: empty point table");
  }
  m_settings = settings;
  MULTIPOINTS_T& first = m_aryPoints.front();
  first.dTension = 0.0;
  first.dVoltage = m_settings.dZeroVoltage;
  first.dEnteredTension = 0.0;
  MULTIPOINTS_T& last = m_aryPoints.back();
  last.dTension = m_settings.dFullScaleTension;
  last.dVoltage = m_settings.dFullScaleVoltage;
  last.dEnteredTension = m_settings.dFullScaleTension;
  // The block just copied brings its own point count, so it is set again from this table. Points
  // between the ends keep their values.
  m_settings.nPointCount = static_cast<std::uint32_t>(m_aryPoints.size());
}

void OLoadCell::Store(platform::Archive& ar) {
  // Storing also changes the object: the state words, the reserved words and the record version
  // are reset here and below before they are written.
  m_nState1 = -1;
  m_nState2 = 0;
  m_nState3 = 0;
  ar.write<std::uint32_t>(kFormatWord);
  ar.write<std::int32_t>(m_nState1);
  ar.write<std::int32_t>(m_nState2);
  ar.write<std::int32_t>(m_nState3);
  std::uint32_t end = writeEndPlaceholder(ar, EndPlaceholder::StartPosition);

  ar.writeString(FixedText(m_settings.szName));
  m_nReserved1 = 0;
  m_nReserved2 = 0;
  ar.write<std::int32_t>(m_nReserved1);
  ar.write<std::int32_t>(m_nReserved2);
  ar.write<std::uint32_t>(m_settings.nKind);
  // Load chooses the body reader by this word. The version written again at the start of the body
  // goes into the settings block.
  ar.write<std::uint32_t>(kStoredVersion);

  LOADCELL_T& s = m_settings;
  s.nRecordVersion = kStoredVersion;
  // The index points into a line table that these two kinds use; for other kinds it is cleared in
  // the object as well as in the file.
  if (s.nKind != kTransducerLoadPin && s.nKind != kTransducerSlickLine) {
    s.nLineEntry = 0;
  }
  ar.write<std::uint32_t>(s.nRecordVersion);
  ar.write<std::uint32_t>(s.nLinear);
  ar.write<std::uint32_t>(s.nTensionUnit);
  ar.write<std::uint32_t>(s.nChannel);
  ar.write<double>(s.dTimeSample);
  ar.write<std::uint32_t>(s.nDamping);
  ar.write<double>(s.dConversionFactor);
  ar.write<double>(s.dSheaveAngle);
  ar.write<std::uint32_t>(s.nInline);
  ar.write<std::uint32_t>(s.nLineEntry);

  // Has to come before the count is taken. With the default settings the table becomes 0 at 0.517
  // V and 2828 at 2.25 V, which lets a later load recover the same calibration.
  if (m_aryPoints.size() < 2) {
    SetDefaultPoints();
  }
  s.nPointCount = static_cast<std::uint32_t>(m_aryPoints.size());
  ar.write<std::uint32_t>(s.nPointCount);
  for (const MULTIPOINTS_T& point : m_aryPoints) {
    ar.write<double>(point.dTension);
    ar.write<double>(point.dVoltage);
    ar.write<double>(point.dEnteredTension);
    ar.writeString(point.strComment);
  }
  // The trailer word, which LoadVersion2Body reads back after the points.
  ar.write<std::uint32_t>(0);
  patchSectionEnd(ar, end);
}

void OLoadCell::Load(platform::Archive& ar) {
  std::uint32_t format = ar.read<std::uint32_t>();
  m_nState1 = ar.read<std::int32_t>();
  m_nState2 = ar.read<std::int32_t>();
  m_nState3 = ar.read<std::int32_t>();
  std::uint32_t end = ar.read<std::uint32_t>();
  CopyFixedText(m_settings.szName, ar.readString());
  m_nReserved1 = ar.read<std::int32_t>();
  m_nReserved2 = ar.read<std::int32_t>();
  m_settings.nKind = ar.read<std::uint32_t>();
  std::uint32_t version = ar.read<std::uint32_t>();

  // Versions above 2 are read as version 2, and the seek below moves on to the stored end. A
  // record that fits neither branch changes the name, kind, state and reserved words but leaves
  // the points and the other settings.
  if (version >= 2) {
    LoadVersion2Body(ar);
  } else if (version == 1 && format == kFormatWord && IsTransducerKind(m_settings.nKind)) {
    LoadVersion1Body(ar);
    // The coefficient record follows the version-1 points directly, so it must be read after them.
    m_coefficients.Serialize(ar);
  }
  seekSectionEnd(ar, end, ar.position());
}

void OLoadCell::LoadVersion2Body(platform::Archive& ar) {
  LOADCELL_T& s = m_settings;
  s.nRecordVersion = ar.read<std::uint32_t>();
  s.nLinear = ar.read<std::uint32_t>();
  s.nTensionUnit = ar.read<std::uint32_t>();
  s.nChannel = ar.read<std::uint32_t>();
  s.dTimeSample = ar.read<double>();
  s.nDamping = ar.read<std::uint32_t>();
  s.dConversionFactor = ar.read<double>();
  s.dSheaveAngle = ar.read<double>();
  s.nInline = ar.read<std::uint32_t>();
  s.nLineEntry = ar.read<std::uint32_t>();
  s.nPointCount = ar.read<std::uint32_t>();
  // Checks the count from the file before the old points are cleared and the loop relies on it.
  ar.requireItems(s.nPointCount, kMinPointBytesV2);
  m_aryPoints.clear();
  for (std::uint32_t i = 0; i < s.nPointCount; ++i) {
    MULTIPOINTS_T point;
    point.dTension = ar.read<double>();
    point.dVoltage = ar.read<double>();
    point.dEnteredTension = ar.read<double>();
    point.strComment = ar.readString();
    m_aryPoints.push_back(std::move(point));
  }
  ar.read<std::uint32_t>();  // trailer
  SettleLoadedPoints();
}

void OLoadCell::LoadVersion1Body(platform::Archive& ar) {
  LOADCELL_T& s = m_settings;
  // These three values do not last: SettleLoadedPoints replaces them with the table's ends or with
  // the defaults.
  s.dFullScaleTension = ar.read<double>();
  s.dFullScaleVoltage = ar.read<double>();
  s.dZeroVoltage = ar.read<double>();
  s.nTensionUnit = ar.read<std::uint32_t>();
  s.dSheaveAngle = ar.read<double>();
  s.nInline = ar.read<std::uint32_t>();
  s.nDamping = ar.read<std::uint32_t>();
  s.nChannel = ar.read<std::uint32_t>();
  s.dTimeSample = ar.read<double>();
  s.dConversionFactor = ar.read<double>();
  s.nLineEntry = ar.read<std::uint32_t>();
  s.nLinear = ar.read<std::uint32_t>();
  s.nPointCount = ar.read<std::uint32_t>();
  ar.requireItems(s.nPointCount, kMinPointBytesV1);
  m_aryPoints.clear();
  for (std::uint32_t i = 0; i < s.nPointCount; ++i) {
    double tension = ar.read<double>();
    double voltage = ar.read<double>();
    // Version 1 keeps neither an entered tension nor a comment, so the tension serves for both and
    // the comment stays empty.
    AddPoint(tension, voltage, tension);
  }
  SettleLoadedPoints();
}

// Builds the two points from the current settings, so a caller that wants the default calibration
// must set those values first, as SettleLoadedPoints does. Store calls it with the transducer's
// own values.
void OLoadCell::SetDefaultPoints() {
  m_aryPoints.clear();
  AddPoint(0.0, m_settings.dZeroVoltage, 0.0);
  AddPoint(m_settings.dFullScaleTension, m_settings.dFullScaleVoltage, m_settings.dFullScaleTension);
}

// After a load: a table of fewer than two points gives way to the default
// calibration; otherwise the table's ends fix the zero and full-scale values.
void OLoadCell::SettleLoadedPoints() {
  if (m_aryPoints.size() < 2) {
    m_settings.dZeroVoltage = kDefaultZeroVoltage;
    m_settings.dFullScaleVoltage = kDefaultFullScaleVoltage;
    m_settings.dFullScaleTension = kDefaultFullScaleTension;
    SetDefaultPoints();
  } else {
    TakeEndsFromPoints();
  }
}

// Needs a table that is not empty; both callers make sure of two points.
void OLoadCell::TakeEndsFromPoints() {
  m_settings.dZeroVoltage = m_aryPoints.front().dVoltage;
  m_settings.dFullScaleTension = m_aryPoints.back().dTension;
  m_settings.dFullScaleVoltage = m_aryPoints.back().dVoltage;
}

}  // namespace calibration
}  // namespace korvane
