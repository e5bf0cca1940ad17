// Any bytes as the temperature display's gauge file: no crash, the file is
// never changed by the read, and what a successful read holds writes to a
// file that reads and writes again to the same bytes.
#include "Calorin/TemperatureGaugeFile.h"
#include "shared/fuzz/CalibrationFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using calorin::TemperatureGaugeFile;
  korvane::fuzz::readWriteRead<calorin::CalorinGauge>(
      data, size,
      [](calorin::CalorinGauge& gauge, const std::string& path) {
        return TemperatureGaugeFile::Read(path, gauge) == TemperatureGaugeFile::ReadResult::Read;
      },
      [](const calorin::CalorinGauge&) {},
      [](const calorin::CalorinGauge& gauge, const std::string& path) {
        return TemperatureGaugeFile::Write(path, gauge);
      });
  return 0;
}
