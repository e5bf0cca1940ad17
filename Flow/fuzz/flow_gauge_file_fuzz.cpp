// Any bytes as the flow meter's gauge file: no crash, the file is never
// changed by the read, and what a successful read holds writes to a file
// that reads and writes again to the same bytes.
#include "Flow/FlowGaugeFile.h"
#include "shared/fuzz/CalibrationFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rivulon::FlowGaugeFile;
  korvane::fuzz::readWriteRead<rivulon::FlowGauge>(
      data, size,
      [](rivulon::FlowGauge& gauge, const std::string& path) {
        return FlowGaugeFile::Read(path, gauge) == FlowGaugeFile::ReadResult::Read;
      },
      [](const rivulon::FlowGauge&) {},
      [](const rivulon::FlowGauge& gauge, const std::string& path) {
        return FlowGaugeFile::Write(path, gauge);
      });
  return 0;
}
