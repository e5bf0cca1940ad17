/*
 * Moves one pressure transducer between memory and an archive record that carries its own end
 * offset, and keeps its point table in step with its zero and full-scale settings. On storing, the
 * settings supply two end points when the table is too short; on loading, the table is the source
 * and the settings are derived from it. Both directions change the object, since Store resets
 * words and may fill the table. Load reads the opening words, picks a reader by layout number,
 * moves to the stored end and only then settles the table.
 */
#include "shared/calibration/CTransducer.h"

#include <stdexcept>

#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/calibration/FixedText.h"
#include "shared/files/CArchivePos.h"

namespace korvane {
inline namespace calibration {
namespace {

using platform::Archive;

constexpr std::uint32_t kHeaderVersion = 1;
constexpr std::int32_t kLayout = 2;
// Smallest stored point: three doubles and an empty comment; older points have no comment.
constexpr std::size_t kPointBytes = 3 * sizeof(double) + 1;
// Without a comment the smallest point is 24 bytes, not 25. With the larger bound, ten older
// points at the very end of a file (240 bytes plus the closing word's 4) would be refused, because
// 250 would be asked for.
constexpr std::size_t kOlderPointBytes = 3 * sizeof(double);

bool isTransducerInput(std::int32_t kind) {
  return kind == kTransducerAnalogInput || kind == kTransducerFrequencyInput;
}

}  // namespace

void CTransducer::Serialize(Archive& ar) {
  if (ar.isStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

void CTransducer::AddPoint(double pressure, double voltage, double third, std::string comment) {
  // Appends without sorting, so callers add points in ascending voltage. nPointCount stays as it
  // was until the next store or load.
  m_aryPoints.push_back({pressure, voltage, third, std::move(comment)});
}

// The reference points into the table, so it must not be kept across AddPoint, a store or a load.
const PRESSMULTIPOINTS_T& CTransducer::GetPoint(int index) const {
  if (index < 0 || index >= GetPointCount()) {
    throw std::out_of_range("transducer point " + std::to_string(index));
  }
  return m_aryPoints[static_cast<std::size_t>(index)];
}

std::string CTransducer::GetName() const { return FixedText(m_Settings.szName); }

void CTransducer::SetName(std::string_view name) { CopyFixedText(m_Settings.szName, name); }

void CTransducer::Store(Archive& ar) {
  m_nWordA = -1;
  m_nWordB = m_nWordC = m_nWordD = m_nWordE = 0;
  m_Settings.nWordF = 1;
  m_Settings.nWordJ = 0;
  const TransducerSettings& s = m_Settings;

  ar.write<std::uint32_t>(kHeaderVersion);
  ar.write<std::int32_t>(m_nWordA);
  ar.write<std::int32_t>(m_nWordB);
  ar.write<std::int32_t>(m_nWordC);
  std::uint32_t end = writeEndPlaceholder(ar, EndPlaceholder::StartPosition);
  ar.writeString(GetName());
  ar.write<std::int32_t>(m_nWordD);
  ar.write<std::int32_t>(m_nWordE);
  ar.write<std::int32_t>(s.nKind);
  ar.write<std::int32_t>(kLayout);
  ar.write<std::int32_t>(s.nWordF);
  ar.write<std::int32_t>(s.nLinear);
  ar.write<std::int32_t>(s.nPressureUnit);
  ar.write<std::int32_t>(s.nChannel);
  ar.write<double>(s.dTimeSample);
  ar.write<std::int32_t>(s.nDamping);
  ar.write<double>(s.dDoubleG);
  ar.write<double>(s.dDoubleH);
  ar.write<std::int32_t>(s.nWordI);
  ar.write<std::int32_t>(s.nWordJ);

  // An empty or one-point table is replaced whole, not topped up: a zero voltage of 0.5 and a full
  // scale of 100 at 4.5 give (0, 0.5, 0) and (100, 4.5, 100). This must happen before the count is
  // written.
  if (m_aryPoints.size() < 2) {
    m_aryPoints = {{0.0, s.dZeroVoltage, 0.0, {}},
                   {s.dFullScalePressure, s.dFullScaleVoltage, s.dFullScalePressure, {}}};
  }
  m_Settings.nPointCount = GetPointCount();
  ar.write<std::int32_t>(m_Settings.nPointCount);
  for (const PRESSMULTIPOINTS_T& p : m_aryPoints) {
    ar.write<double>(p.dPressure);
    ar.write<double>(p.dVoltage);
    ar.write<double>(p.dThird);
    ar.writeString(p.strComment);
  }
  ar.write<std::uint32_t>(0);
  // Has to follow the last field, because Load moves to this offset.
  patchSectionEnd(ar, end);
}

void CTransducer::Load(Archive& ar) {
  const std::uint32_t headerVersion = ar.read<std::uint32_t>();
  m_nWordA = ar.read<std::int32_t>();
  m_nWordB = ar.read<std::int32_t>();
  m_nWordC = ar.read<std::int32_t>();
  const std::uint32_t end = ar.read<std::uint32_t>();
  SetName(ar.readString().substr(0, kTransducerNameLength));
  m_nWordD = ar.read<std::int32_t>();
  m_nWordE = ar.read<std::int32_t>();
  m_Settings.nKind = ar.read<std::int32_t>();
  const std::int32_t layout = ar.read<std::int32_t>();

  // A higher layout is read as layout 2, and the seek below skips its extra fields. A lower one is
  // read only under header version 1 with an analog or frequency kind; otherwise the remaining
  // settings and the points keep their earlier values.
  if (layout >= kLayout) {
    LoadLayout2(ar);
  } else if (headerVersion == kHeaderVersion && isTransducerInput(m_Settings.nKind)) {
    LoadOlderLayout(ar);
  }
  // Every layout ends at its end offset, as every calibration record does: an
  // offset before what was read marks a damaged record, one past it the
  // fields of a newer writer.
  seekSectionEnd(ar, end, ar.position());
  SettleLoadedTable();
}

void CTransducer::LoadLayout2(Archive& ar) {
  TransducerSettings& s = m_Settings;
  s.nWordF = ar.read<std::int32_t>();
  s.nLinear = ar.read<std::int32_t>();
  s.nPressureUnit = ar.read<std::int32_t>();
  s.nChannel = ar.read<std::int32_t>();
  s.dTimeSample = ar.read<double>();
  s.nDamping = ar.read<std::int32_t>();
  s.dDoubleG = ar.read<double>();
  s.dDoubleH = ar.read<double>();
  s.nWordI = ar.read<std::int32_t>();
  s.nWordJ = ar.read<std::int32_t>();
  const std::uint32_t count = CalibrationFileFrame::CheckedCount(ar, ar.read<std::int32_t>(), kPointBytes);
  std::vector<PRESSMULTIPOINTS_T> points(count);
  for (PRESSMULTIPOINTS_T& p : points) {
    p.dPressure = ar.read<double>();
    p.dVoltage = ar.read<double>();
    p.dThird = ar.read<double>();
    p.strComment = ar.readString();
  }
  ar.read<std::uint32_t>();
  // The table is replaced only after every point and the closing word were read, so a truncated
  // record that throws leaves the old points, although the settings above have already changed.
  m_aryPoints = std::move(points);
}

void CTransducer::LoadOlderLayout(Archive& ar) {
  // A zero here means that no fields follow.
  if (ar.read<std::int32_t>() == 0) {
    return;
  }
  TransducerSettings& s = m_Settings;
  s.nLinear = ar.read<std::int32_t>();
  s.nPressureUnit = ar.read<std::int32_t>();
  // Damping comes before the channel here, the reverse of layout 2.
  s.nDamping = ar.read<std::int32_t>();
  s.nChannel = ar.read<std::int32_t>();
  s.dTimeSample = ar.read<double>();
  const std::uint32_t count =
      CalibrationFileFrame::CheckedCount(ar, ar.read<std::int32_t>(), kOlderPointBytes);
  std::vector<PRESSMULTIPOINTS_T> points(count);
  for (PRESSMULTIPOINTS_T& p : points) {
    p.dPressure = ar.read<double>();
    p.dVoltage = ar.read<double>();
    p.dThird = ar.read<double>();
  }
  ar.read<std::uint32_t>();
  m_aryPoints = std::move(points);
}

// Makes the first and last points the calibration: (0, 0.5), (50, 2.5), (100, 4.5) give a zero
// voltage of 0.5 and a full scale of 100 at 4.5. The first point's pressure is not carried over.
// With fewer than two points the result is the line from (0, 0) to (1, 1).
void CTransducer::SettleLoadedTable() {
  TransducerSettings& s = m_Settings;
  if (m_aryPoints.size() < 2) {
    m_aryPoints = {{0.0, 0.0, 0.0, {}}, {1.0, 1.0, 1.0, {}}};
    s.dZeroVoltage = 0.0;
    s.dFullScalePressure = 1.0;
    s.dFullScaleVoltage = 1.0;
  } else {
    s.dZeroVoltage = m_aryPoints.front().dVoltage;
    s.dFullScalePressure = m_aryPoints.back().dPressure;
    s.dFullScaleVoltage = m_aryPoints.back().dVoltage;
  }
  s.nPointCount = GetPointCount();
}

}  // namespace calibration
}  // namespace korvane
