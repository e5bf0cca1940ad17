// Line-thickness calibration file of any bytes: no crash, the file is never
// changed by reading, a read leaves at least one range, a settled selection
// and names of at most 24 characters, and writes back stably.
#include "shared/calibration/CCalibLineThick.h"
#include "shared/fuzz/CalibrationFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvane::CCalibLineThick;
  korvane::fuzz::readWriteRead<CCalibLineThick>(
      data, size,
      [](const CCalibLineThick& c) {
        korvane::fuzz::require(!c.m_aryRanges.empty() && c.m_nNoSelection == 0 && c.m_nSelectedIndex >= 0);
        for (const auto& range : c.m_aryRanges) {
          korvane::fuzz::require(range->GetName().size() <= korvane::CLineThickness::kNameLength);
        }
      },
      [](CCalibLineThick& c, const std::string& path) { return c.WriteFactoryCalFile(path); });
  return 0;
}
