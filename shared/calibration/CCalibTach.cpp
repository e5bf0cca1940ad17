/*
 * Reads and writes a tach calibration kept as one section of bare values. ReadCalFile gives the
 * shared reader three hooks, which parse the body, check the factor and supply factory values;
 * StoreCalFile is the write side. ReadBody and StoreCalFile must handle the fields in the same
 * order and with the same types, or values end up in the wrong members.
 */
#include "shared/calibration/CCalibTach.h"

#include <cmath>

#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/calibration/ReadCalibrationFile.h"

namespace korvane {
inline namespace calibration {
namespace {

using platform::Archive;

constexpr std::uint32_t kSectionVersion = 1;

const CalibrationFileFrame::Kind& TachKind() {
  static const CalibrationFileFrame::Kind kind{
      CCalibTach::kMagic,
      [](const std::string&) { return std::string("It is not a line tach calibration file!"); }};
  return kind;
}

void ReadBody(Archive& ar, CCalibTach& t) {
  CalibrationFileFrame::ReadSection(ar, [&](std::uint32_t) {
    t.m_nChannel = ar.read<std::int32_t>();
    t.m_nSettingsWord = ar.read<std::int32_t>();
    t.m_dFactor = ar.read<double>();
    t.m_nSpareWord = ar.read<std::int32_t>();
    t.m_strTitle = ar.readString();
  });
}

// The eight bytes of a stored double can also encode NaN or infinity, which would spoil each value
// computed with the factor.
bool HasFiniteFactor(CCalibTach& t) { return std::isfinite(t.m_dFactor); }

}  // namespace

bool CCalibTach::ReadCalFile(const std::string& path) {
  // SetFactoryValues is private; the lambda may call it because it is written inside a member
  // function.
  return ReadCalibrationFile(*this, path, TachKind(), ReadBody, HasFiniteFactor,
                             [](CCalibTach& factory) { factory.SetFactoryValues(); });
}

bool CCalibTach::WriteFactoryCalFile(const std::string& path) {
  return StoreCalFile(path, CalibrationFileFrame::Placement::Replace) ==
         CalibrationFileFrame::WriteResult::Written;
}

CalibrationFileFrame::WriteResult CCalibTach::StoreCalFile(const std::string& path,
                                                           CalibrationFileFrame::Placement placement) {
  m_strName = CalibrationFileFrame::kFactoryName;
  return CalibrationFileFrame::Store(path, kMagic, {}, placement, [this](Archive& ar) {
    CalibrationFileFrame::WriteSection(ar, kSectionVersion, [&] {
      ar.write<std::int32_t>(m_nChannel);
      ar.write<std::int32_t>(m_nSettingsWord);
      ar.write<double>(m_dFactor);
      ar.write<std::int32_t>(m_nSpareWord);
      ar.writeString(m_strTitle);
    });
  });
}

void CCalibTach::GetSettings(TachSettings& settings) const {
  settings.dFactor = m_dFactor;
  settings.nChannel = m_nChannel;
  settings.nSettingsWord = m_nSettingsWord;
}

// Repeats the member initialisers of the class, so change both together. It leaves m_strName
// alone, which StoreCalFile sets.
void CCalibTach::SetFactoryValues() {
  m_nChannel = 1;
  m_nSettingsWord = 1;
  m_dFactor = 100.0;
  m_nSpareWord = 0;
  m_strTitle.clear();
}

}  // namespace calibration
}  // namespace korvane
