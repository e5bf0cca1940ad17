// Template text of any bytes: parsing never fails or reads out of bounds, and
// what the writer makes of the entries reads back as the same entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shared/calibration/CCalibrationTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvane::CCalibrationTemplate;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = CCalibrationTemplate::ParseTemplateText(text);
  const std::string written = CCalibrationTemplate::FormatTemplateText(entries);
  if (CCalibrationTemplate::ParseTemplateText(written) != entries) {
    std::abort();
  }

  CCalibrationTemplate calibrationTemplate;
  for (const auto& entry : entries) {
    calibrationTemplate.SetEntry(entry.strKey, entry.strCalFile, entry.strTitle);
  }
  for (const auto& entry : entries) {
    std::string calFile, title;
    if (calibrationTemplate.Lookup(entry.strKey, calFile, title) != !calFile.empty()) {
      std::abort();
    }
  }
  return 0;
}
