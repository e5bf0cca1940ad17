// Any bytes as the encoder settings file and as an encoder record: reading
// never fails or reads out of bounds, and what is read writes back to bytes
// that read as the same settings.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Fathomel/settings/EncoderRecordFile.h"
#include "Fathomel/settings/EncoderSettingsFile.h"

namespace {

std::vector<std::uint8_t> Written(const fathomel::EncoderSettings& settings) {
  platform::Archive ar = platform::Archive::forStoring();
  settings.Write(ar);
  return ar.bytes();
}

void SettingsFile(const std::vector<std::uint8_t>& bytes) {
  platform::Archive ar = platform::Archive::forLoading(bytes);
  fathomel::EncoderSettings first;
  first.Read(ar);
  const std::vector<std::uint8_t> written = Written(first);
  platform::Archive again = platform::Archive::forLoading(written);
  fathomel::EncoderSettings second;
  if (!second.Read(again) || Written(second) != written) std::abort();
}

void Record(const std::vector<std::uint8_t>& bytes) {
  fathomel::EncoderPageData page = fathomel::EncoderPageData::Defaults(500);
  const bool read = fathomel::ReadEncoderRecord(bytes, page);
  if (read != (bytes.size() >= fathomel::kEncoderRecordSize)) std::abort();
  if (!read) return;
  const std::vector<std::uint8_t> written = fathomel::EncoderRecordBytes(page);
  if (written.size() != fathomel::kEncoderRecordSize ||
      !std::equal(written.begin(), written.begin() + 64, bytes.begin())) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  SettingsFile(bytes);
  Record(bytes);
  return 0;
}
