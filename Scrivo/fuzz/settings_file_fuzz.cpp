// Any bytes as the logger's settings file "Scrivo.gauge": reading never
// crashes or reads out of bounds (a damaged file throws ArchiveError), and
// what a successful read holds writes to bytes that read and write again to
// the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Scrivo/settings/SettingsFile.h"

namespace {

std::vector<std::uint8_t> Written(const scrivo::SettingsFile& settings) {
  platform::Archive ar = platform::Archive::forStoring();
  settings.Serialize(ar);
  return ar.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Archive ar = platform::Archive::forLoading(std::vector<std::uint8_t>(data, data + size));
  std::vector<std::uint8_t> written;
  try {
    written = Written(scrivo::SettingsFile::Load(ar));
  } catch (const platform::ArchiveError&) {
    return 0;
  }
  try {
    platform::Archive again = platform::Archive::forLoading(written);
    if (Written(scrivo::SettingsFile::Load(again)) != written) std::abort();
  } catch (const platform::ArchiveError&) {
    std::abort();  // what the logger wrote must read
  }
  return 0;
}
