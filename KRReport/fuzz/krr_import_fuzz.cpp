// Importing any bytes as a raw data file: it never crashes, a refused file
// leaves the holder empty, and what was imported stores and reloads unchanged.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krreport::fuzz::Setup();
  krreport::CReportData holder;
  platform::Archive ar = platform::Archive::forLoading(platform::Archive::Bytes(data, data + size));
  bool imported = false;
  try {
    imported = holder.ReadRawFile(ar);
  } catch (const platform::ArchiveError&) {
  }
  if (!imported) {
    if (holder.m_nDataKind != krreport::kNoData || holder.m_ftLast != 1) std::abort();
    return 0;
  }
  krreport::fuzz::ReadEverySample(holder);
  krreport::fuzz::RequireStableBlock(holder);
  return 0;
}
