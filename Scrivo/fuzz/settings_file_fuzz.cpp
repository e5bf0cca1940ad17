// Any bytes as the logger's settings file "Scrivo.gauge": reading never
// crashes or reads out of bounds (a damaged file throws ArchiveError), and
// what a successful read holds writes to bytes that read and write again to
// the same bytes.
#include "Scrivo/settings/SettingsFile.h"
#include "shared/fuzz/ArchiveFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvane::fuzz::archiveReadWriteRead<scrivo::SettingsFile>(
      data, size,
      [](platform::Archive& ar, scrivo::SettingsFile& settings) {
        settings = scrivo::SettingsFile::Load(ar);
        return true;
      },
      [](platform::Archive& ar, const scrivo::SettingsFile& settings) { settings.Serialize(ar); });
  return 0;
}
