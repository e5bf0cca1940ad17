// Reading any bytes as a report settings file: it never crashes, and what a
// whole read gives stores and reloads to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "KRReport/settings/ReportSettingsFile.h"

namespace {

platform::Archive::Bytes Store(const krreport::ReportSettings& settings) {
  platform::Archive ar = platform::Archive::forStoring();
  krreport::ReportSettingsFile::Store(ar, settings);
  return ar.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krreport::ReportSettings settings;
  platform::Archive ar = platform::Archive::forLoading(platform::Archive::Bytes(data, data + size));
  try {
    krreport::ReportSettingsFile::Load(ar, settings);
  } catch (const platform::ArchiveError&) {
    return 0;
  }
  const platform::Archive::Bytes stored = Store(settings);
  krreport::ReportSettings again;
  platform::Archive load = platform::Archive::forLoading(stored);
  krreport::ReportSettingsFile::Load(load, again);
  if (Store(again) != stored) std::abort();
  return 0;
}
