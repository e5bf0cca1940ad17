// Pressure calibration file of any bytes: no crash, the file is never changed
// by reading, a read leaves a transducer, a settled selection and tables of at
// least two points, and writes back stably.
#include "shared/calibration/CCalibPressure.h"
#include "shared/fuzz/CalibrationFuzzSupport.h"

namespace {

void check(const korvane::CCalibPressure& c) {
  using korvane::fuzz::require;
  require(!c.m_aryAnalog.empty() || !c.m_aryFrequency.empty());
  require(c.m_nSelectedIndex >= 0 && c.m_nMode <= korvane::kPressureModeQuartz);
  for (const auto* list : {&c.m_aryAnalog, &c.m_aryFrequency}) {
    for (const auto& t : *list) {
      require(t->GetPointCount() >= 2 && t->GetName().size() <= korvane::kTransducerNameLength);
    }
  }
  if (c.m_nMode == korvane::kPressureModeAnalog || c.m_nMode == korvane::kPressureModeFrequency) {
    korvane::TransducerSettings settings;
    require(c.GetCurrentSettings(settings) ==
            (static_cast<std::size_t>(c.m_nSelectedIndex) <
             (c.m_nMode == 0 ? c.m_aryAnalog.size() : c.m_aryFrequency.size())));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvane::fuzz::readWriteRead<korvane::CCalibPressure>(
      data, size, check,
      [](korvane::CCalibPressure& c, const std::string& path) { return c.WriteCalFile(path); });
  return 0;
}
