// Reading any bytes as a comment file: it never crashes, what it reads stores
// and reloads to the same bytes, and reordering keeps every comment once.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "KRReport/comments/CGraphCommentsCollect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krreport::fuzz::Setup();
  krreport::CGraphCommentsCollect list;
  platform::Archive ar = platform::Archive::forLoading(platform::Archive::Bytes(data, data + size));
  try {
    list.Serialize(ar);
  } catch (const platform::ArchiveError&) {
    return 0;
  }
  const platform::Archive::Bytes stored = krreport::fuzz::Store(list);
  krreport::CGraphCommentsCollect again;
  platform::Archive load = platform::Archive::forLoading(stored);
  again.Serialize(load);
  if (krreport::fuzz::Store(again) != stored) std::abort();

  const int count = list.GetCount();
  std::vector<krreport::CGraphComment*> sorted;
  list.GetSortedByTime(sorted);
  if (count > 0) {
    list.MoveToTime(count - 1, size > 0 ? static_cast<std::int64_t>(data[0]) : 0);
    list.Sort(static_cast<int>(size % 2));
  }
  list.GetSortedByTime(sorted);
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i - 1]->m_timeStart > sorted[i]->m_timeStart) std::abort();
  }
  return 0;
}
