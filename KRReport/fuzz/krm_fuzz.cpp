// Reading any bytes as a memory-gauge download: it never reads outside the
// file or its sample store, and a download it reads stores as "KRD-0012" and
// reloads to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "KRReport/data/CKRMemVer1Data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krreport::fuzz::Setup();
  krreport::CKRMemVer1Data set;
  platform::Archive file = platform::Archive::forLoading(platform::Archive::Bytes(data, data + size));
  if (!set.ReadRawFile(file)) return 0;
  for (std::size_t run = 0; run < set.Runs().size() && run < 8; ++run) {
    set.SelectRun(static_cast<int>(run));
    set.ScanMinMax();
    for (int i = -1; i <= set.GetSampleCount() && i < 64; ++i) {
      set.GetSampleTime(i);
      for (const auto& row : set.ChannelTable()) set.GetValue(i, row.valueKind, row.index);
    }
  }
  const platform::Archive::Bytes form = krreport::fuzz::Store(set);
  krreport::CKRMemVer1Data again;
  platform::Archive load = platform::Archive::forLoading(form);
  again.Serialize(load);
  if (load.remaining() != 0 || krreport::fuzz::Store(again) != form) std::abort();
  return 0;
}
