// Flow calibration file of any bytes: no crash or out-of-bounds read, the file
// is never changed by reading, channels stay within 1 to 8, and a read file
// writes back stably.
#include "shared/calibration/CCalibFlow.h"
#include "shared/fuzz/CalibrationFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvane::CCalibFlow;
  korvane::fuzz::readWriteRead<CCalibFlow>(
      data, size,
      [](const CCalibFlow& f) {
        korvane::fuzz::require(f.m_nRateChannel >= 1 && f.m_nRateChannel <= 8);
        korvane::fuzz::require(f.m_nVolumeChannel >= 1 && f.m_nVolumeChannel <= 8);
      },
      [](CCalibFlow& f, const std::string& path) { return f.WriteFactoryCalFile(path); });
  return 0;
}
