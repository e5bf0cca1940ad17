#pragma once
// The logger's view of the weight program's calibration file: read once per
// calibration load of a weight channel, asked for the current transducer and
// the slickline entry, then dropped.

#include <cstdint>
#include <string>

#include "shared/calibration/CalFile.h"
#include "shared/calibration/LOADCELL_T.h"
#include "shared/calibration/OInlineTenCal.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/calibration/OSlickCoeff.h"

namespace scrivo {

class CCalibWeight {
 public:
  CCalibWeight() = default;
  CCalibWeight(const CCalibWeight&) = delete;
  CCalibWeight& operator=(const CCalibWeight&) = delete;

  // True when the file was read, or was missing and the factory file took
  // its place. False when a file exists but could not be used (unopenable,
  // another kind, damaged): a message named it, the file is left alone, and
  // the object holds the factory content so that a first load has values; a
  // device that already has a calibration keeps it.
  bool ReadCalFile(const std::string& path);
  bool WriteCalFile(const std::string& path, bool selectedOnly);

  std::uint32_t GetCurrentKind() const { return m_file.m_nCurrentKind; }
  std::int32_t GetCurrentIndex() const { return m_file.m_nCurrentIndex; }
  const korvane::CalFile& GetFile() const { return m_file; }

  // The current transducer, its settings copied out; null (out untouched)
  // when the index lies past its list, the kind is above 3, or its voltage
  // span cannot be divided by. A negative index throws std::out_of_range.
  const korvane::OLoadCell* GetCurrentLoadCell(korvane::LOADCELL_T& settings) const;
  // Null past the end; a negative index throws std::out_of_range.
  const korvane::OInlineTenCal* GetInlineTenCal(std::int32_t index) const;
  // Copies the entry; false past the end or when one of its numbers is not
  // finite. A negative index throws std::out_of_range.
  bool GetSlickCoeff(korvane::OSlickCoeff& coeff, std::int32_t index) const;
  static double EvalSlickCoeff(double x, const korvane::OSlickCoeff& coeff);

 private:
  korvane::CalFile m_file;
};

}  // namespace scrivo
