// Coefficient text of any bytes: no crash; an accepted file has orders within
// 0..32, the matching number of coefficients and only finite numbers; a
// refused one leaves the record as it was.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shared/calibration/QuartzdyneCoefficients.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvane::QuartzdyneCoefficients record;
  record.aryCoefficients = {7.0};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!korvane::ParseQuartzdyneCoefficients(text, record)) {
    if (record.aryCoefficients != std::vector<double>{7.0}) std::abort();
    return 0;
  }
  const auto inRange = [](std::int32_t order) { return order >= 0 && order <= korvane::kMaxQuartzdyneOrder; };
  if (!inRange(record.nTempOrder) || !inRange(record.nPressOrder)) std::abort();
  if (record.aryCoefficients.size() !=
      static_cast<std::size_t>((record.nTempOrder + 1) * (record.nPressOrder + 1))) {
    std::abort();
  }
  if (!std::isfinite(record.dTempScale) || !std::isfinite(record.dPressScale)) std::abort();
  for (double c : record.aryCoefficients) {
    if (!std::isfinite(c)) std::abort();
  }
  return 0;
}
