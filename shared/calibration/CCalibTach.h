#pragma once
// The tach program's calibration file (the logger reads it and writes a
// factory file where none exists): the counter channel and the factor from
// counts per second to the tach value.

#include <cstdint>
#include <string>

#include "shared/calibration/CalibrationFileFrame.h"

namespace korvane {
inline namespace calibration {

// What the tach device takes from the calibration.
struct TachSettings {
  std::int32_t nSettingsWord = 1;  // handed on; the logger does not use it
  double dFactor = 100.0;
  std::int32_t nChannel = 1;
  std::string strName = "100 rpm";
};

class CCalibTach {
 public:
  static constexpr const char* kMagic = "TACH_CAL";

  // The factory values.
  CCalibTach() = default;

  // As CCalibFlow::ReadCalFile: true after a read and when no file exists
  // (factory values taken and written); false, with a message and nothing
  // changed, when the file cannot be opened, is of another kind, is damaged
  // or holds a factor that is not finite.
  bool ReadCalFile(const std::string& path);
  bool WriteFactoryCalFile(const std::string& path);
  // The write itself; CreateOnly never replaces a file that is there.
  CalibrationFileFrame::WriteResult StoreCalFile(const std::string& path,
                                                 CalibrationFileFrame::Placement placement);

  // Fills the factor, the channel and the settings word; the name stays the caller's.
  void GetSettings(TachSettings& settings) const;

  std::string m_strName;
  std::int32_t m_nSpareWord = 0;
  std::string m_strTitle;
  double m_dFactor = 100.0;
  std::int32_t m_nChannel = 1;
  std::int32_t m_nSettingsWord = 1;

 private:
  void SetFactoryValues();
};

}  // namespace calibration
}  // namespace korvane
