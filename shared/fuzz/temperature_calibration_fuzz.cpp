// Temperature calibration file of any bytes: no crash, the file is never
// changed by reading, and a read file writes back stably; computing the
// coefficients never leaves a value that is not finite.
#include <cmath>

#include "shared/calibration/CCalibCalorin.h"
#include "shared/fuzz/CalibrationFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvane::CCalibCalorin;
  korvane::fuzz::readWriteRead<CCalibCalorin>(
      data, size,
      [](const CCalibCalorin& c) {
        CCalibCalorin computed = c;
        computed.ComputeCoefficients();
        korvane::fuzz::require(std::isfinite(computed.m_dSlope) && std::isfinite(computed.m_dOffset));
      },
      [](CCalibCalorin& c, const std::string& path) { return c.WriteFactoryCalFile(path); });
  return 0;
}
