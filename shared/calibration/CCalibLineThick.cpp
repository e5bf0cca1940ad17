/*
 * Keeps a list of thickness ranges with a selected index, loads and stores it as a calibration
 * file, and hands out copies of single ranges. ReadCalFile parses into locals and moves them into
 * the object only after the whole file is accepted, so a refused file changes nothing. After a
 * successful read the list holds at least one range and GetCurrent is not blocked by
 * m_nNoSelection.
 */
#include "shared/calibration/CCalibLineThick.h"

#include "shared/calibration/CalibrationFileFrame.h"

namespace korvane {
inline namespace calibration {
namespace {

using platform::Archive;

constexpr std::uint32_t kSectionVersion = 1;
// Smallest range record: end, an empty name, version 0.
constexpr std::size_t kMinRangeBytes = 4 + 1 + 4;

const CalibrationFileFrame::Kind& LineThickKind() {
  static const CalibrationFileFrame::Kind kind{
      CCalibLineThick::kMagic,
      [](const std::string&) { return std::string("It is not a line thickness calibration file!"); }};
  return kind;
}

}  // namespace

bool CCalibLineThick::ReadCalFile(const std::string& path) {
  std::string name;
  std::int32_t noSelection = m_nNoSelection;
  std::int32_t selectedIndex = m_nSelectedIndex;
  std::vector<std::unique_ptr<CLineThickness>> ranges;
  auto readBody = [&](Archive& ar, const std::string& fileName) {
    name = fileName;
    CalibrationFileFrame::ReadSection(ar, [&](std::uint32_t) {
      // Read only to step over it; StoreCalFile writes a 1 in this place.
      ar.read<std::int32_t>();
      noSelection = ar.read<std::int32_t>();
      selectedIndex = ar.read<std::int32_t>();
    });
    std::uint32_t count = CalibrationFileFrame::CheckedCount(ar, ar.read<std::uint32_t>(), kMinRangeBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
      auto range = std::make_unique<CLineThickness>();
      range->Serialize(ar);
      ranges.push_back(std::move(range));
    }
  };
  auto result = CalibrationFileFrame::ReadOrCreate(path, LineThickKind(), readBody, [&path] {
    // A separate object writes the factory file, so this object's own ranges and selection stay
    // out of it. CreateOnly protects a file that another program puts there in the meantime.
    CCalibLineThick factory;
    factory.m_aryRanges.push_back(std::make_unique<CLineThickness>());
    return factory.StoreCalFile(path, CalibrationFileFrame::Placement::CreateOnly);
  });
  if (result == CalibrationFileFrame::ReadResult::Refused) {
    return false;
  }
  if (result == CalibrationFileFrame::ReadResult::Read) {
    m_strName = name;
    m_nNoSelection = noSelection;
    m_nSelectedIndex = selectedIndex;
    m_aryRanges = std::move(ranges);
  } else {
    // No file was read, so the list is emptied and the step below gives it the same single default
    // range that the factory file gets.
    m_strName = CalibrationFileFrame::kFactoryName;
    m_aryRanges.clear();
  }
  // An index stored with an empty list points at nothing, so it returns to 0, where the default
  // range goes.
  if (m_aryRanges.empty()) {
    m_nNoSelection = 0;
    m_nSelectedIndex = 0;
    m_aryRanges.push_back(std::make_unique<CLineThickness>());
  }
  SettleSelection();
  return true;
}

bool CCalibLineThick::WriteFactoryCalFile(const std::string& path) {
  return StoreCalFile(path, CalibrationFileFrame::Placement::Replace) ==
         CalibrationFileFrame::WriteResult::Written;
}

CalibrationFileFrame::WriteResult CCalibLineThick::StoreCalFile(const std::string& path,
                                                                CalibrationFileFrame::Placement placement) {
  m_strName = CalibrationFileFrame::kFactoryName;
  return CalibrationFileFrame::Store(path, kMagic, {}, placement, [this](Archive& ar) {
    CalibrationFileFrame::WriteSection(ar, kSectionVersion, [&] {
      ar.write<std::int32_t>(1);
      ar.write<std::int32_t>(m_nNoSelection);
      ar.write<std::int32_t>(m_nSelectedIndex);
    });
    ar.write<std::uint32_t>(static_cast<std::uint32_t>(m_aryRanges.size()));
    for (const auto& range : m_aryRanges) {
      // Serialize is the call ReadCalFile uses too, so the layout of a range is settled in
      // CLineThickness alone.
      range->Serialize(ar);
    }
  });
}

bool CCalibLineThick::GetCurrent(CLineThickness& range) {
  if (m_nNoSelection != 0) {
    return false;
  }
  if (m_aryRanges.empty()) {
    // The copy lands at index 0. With m_nSelectedIndex at 2 the call still returns false, yet the
    // copy stays in the list.
    m_aryRanges.push_back(std::make_unique<CLineThickness>(range));
  }
  return GetAt(m_nSelectedIndex, range);
}

bool CCalibLineThick::GetAt(std::int32_t index, CLineThickness& range) const {
  // On failure the caller's range keeps its values.
  if (index < 0 || static_cast<std::size_t>(index) >= m_aryRanges.size()) {
    return false;
  }
  range = *m_aryRanges[static_cast<std::size_t>(index)];
  return true;
}

// Turns "no selection" into the first range and lifts a negative index to 0. An index past the end
// is left alone: with 3 ranges a 7 stays 7, and GetCurrent returns false.
void CCalibLineThick::SettleSelection() {
  if (m_nNoSelection != 0) {
    m_nNoSelection = 0;
    m_nSelectedIndex = 0;
  } else if (m_nSelectedIndex < 0) {
    m_nSelectedIndex = 0;
  }
}

}  // namespace calibration
}  // namespace korvane
