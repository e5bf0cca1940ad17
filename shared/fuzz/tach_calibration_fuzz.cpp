// Tach calibration file of any bytes: no crash, the file is never changed by
// reading, an accepted factor is finite, and a read file writes back stably.
#include <cmath>

#include "shared/calibration/CCalibTach.h"
#include "shared/fuzz/CalibrationFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvane::CCalibTach;
  korvane::fuzz::readWriteRead<CCalibTach>(
      data, size, [](const CCalibTach& t) { korvane::fuzz::require(std::isfinite(t.m_dFactor)); },
      [](CCalibTach& t, const std::string& path) { return t.WriteFactoryCalFile(path); });
  return 0;
}
