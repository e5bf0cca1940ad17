// Any bytes as the depth panel's gauge file "Fathomel.Gauge": reading never
// crashes or reads out of bounds (a damaged file throws ArchiveError), and a
// file read with its body writes to bytes that read and write again to the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Fathomel/app/DepthGaugeFile.h"

namespace {

std::vector<std::uint8_t> Written(const fathomel::DepthGaugeFile& file) {
  platform::Archive ar = platform::Archive::forStoring();
  file.Write(ar);
  return ar.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Archive ar = platform::Archive::forLoading(std::vector<std::uint8_t>(data, data + size));
  fathomel::DepthGaugeFile first;
  try {
    if (first.Read(ar) != fathomel::DepthGaugeFile::ReadResult::Body) return 0;
  } catch (const platform::ArchiveError&) {
    return 0;
  }
  const std::vector<std::uint8_t> written = Written(first);
  fathomel::DepthGaugeFile second;
  try {
    platform::Archive again = platform::Archive::forLoading(written);
    if (second.Read(again) != fathomel::DepthGaugeFile::ReadResult::Body) std::abort();
  } catch (const platform::ArchiveError&) {
    std::abort();  // what the depth panel wrote must read
  }
  if (Written(second) != written) std::abort();
  return 0;
}
