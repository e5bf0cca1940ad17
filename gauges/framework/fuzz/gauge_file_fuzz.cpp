// The gauge file reader on any bytes: it never crashes, always hands back a
// complete set of records, and what it hands back saves and reads again
// unchanged.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "gauges/framework/records/GaugeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gauges::fuzz::Setup();
  const gauges::GaugeVariant& variant = gauges::GaugeVariant::Heftor();
  gauges::GaugeFile::Result result =
      gauges::GaugeFile::ReadBytes(platform::Archive::Bytes(data, data + size), "fuzz.gauge", variant);
  gauges::GaugeFileContents& c = result.contents;
  if (c.gauges.empty() || c.gaugeIndex >= c.gauges.size() || c.configIndex >= c.configurations.size() ||
      c.mainStyleIndex >= c.styles.size() || c.subStyleIndex >= c.styles.size() || c.layouts.empty() ||
      c.layouts.front().GetSize() == 0) {
    std::abort();
  }
  platform::Archive::Bytes saved = gauges::GaugeFile::Store(c, variant);
  gauges::GaugeFile::Result again = gauges::GaugeFile::ReadBytes(saved, "again.gauge", variant);
  if (again.outcome != gauges::GaugeFile::Outcome::Read ||
      gauges::GaugeFile::Store(again.contents, variant) != saved) {
    std::abort();
  }
  return 0;
}
