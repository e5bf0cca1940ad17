// Loading any bytes as the report-data block of a graph file (the first byte
// picks the document tag): a damaged block throws and changes nothing; a
// loaded one stores and reloads unchanged.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krreport::fuzz::Setup();
  if (size == 0) return 0;
  static constexpr std::array<const char*, 5> kTags{"PRNG", "ORNG", "NRNG", "MRNG", "XRNG"};
  krreport::CReportData holder;
  const platform::Archive::Bytes before = krreport::fuzz::StoreBlock(holder);
  platform::Archive ar = platform::Archive::forLoading(platform::Archive::Bytes(data + 1, data + size));
  try {
    holder.SerializeByVersion(ar, kTags[data[0] % kTags.size()]);
  } catch (const platform::ArchiveError&) {
    if (krreport::fuzz::StoreBlock(holder) != before) std::abort();
    return 0;
  }
  krreport::fuzz::ReadEverySample(holder);
  krreport::fuzz::RequireStableBlock(holder);
  return 0;
}
