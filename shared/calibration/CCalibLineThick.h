#pragma once
// The line-thickness program's calibration file (the logger reads it and
// writes a factory file where none exists): a list of ranges
// (CLineThickness) and which one is current.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/calibration/CLineThickness.h"
#include "shared/calibration/CalibrationFileFrame.h"

namespace korvane {
inline namespace calibration {

class CCalibLineThick {
 public:
  static constexpr const char* kMagic = "LINETHICKNESS_CAL";

  // No ranges yet; GetCurrent supplies the caller's default.
  CCalibLineThick() = default;

  // True after a read and when no file exists (the default range is taken and
  // the factory file written there). A file that holds no range gets the
  // default range in memory; the file itself is left as it is. False, with a
  // message and nothing changed, when the file cannot be opened, is of another
  // kind or is damaged.
  bool ReadCalFile(const std::string& path);
  bool WriteFactoryCalFile(const std::string& path);
  // The write itself; CreateOnly never replaces a file that is there.
  CalibrationFileFrame::WriteResult StoreCalFile(const std::string& path,
                                                 CalibrationFileFrame::Placement placement);

  // False when the file offers no current range. An empty list first takes a
  // copy of `range` (the caller's default); then the current range is copied
  // into `range`; false when the index lies outside the list.
  bool GetCurrent(CLineThickness& range);
  bool GetAt(std::int32_t index, CLineThickness& range) const;
  void RemoveAll() { m_aryRanges.clear(); }

  std::string m_strName;
  std::int32_t m_nSelectedIndex = 0;
  std::int32_t m_nNoSelection = 0;
  std::vector<std::unique_ptr<CLineThickness>> m_aryRanges;

 private:
  void SettleSelection();
};

}  // namespace calibration
}  // namespace korvane
