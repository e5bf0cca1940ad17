// Any bytes as the depth panel's gauge file "Fathomel.Gauge": reading never
// crashes or reads out of bounds (a damaged file throws ArchiveError), and a
// file read with its body writes to bytes that read and write again to the
// same bytes.
#include "Fathomel/app/DepthGaugeFile.h"
#include "shared/fuzz/ArchiveFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fathomel::DepthGaugeFile;
  korvane::fuzz::archiveReadWriteRead<DepthGaugeFile>(
      data, size,
      [](platform::Archive& ar, DepthGaugeFile& file) {
        return file.Read(ar) == DepthGaugeFile::ReadResult::Body;
      },
      [](platform::Archive& ar, const DepthGaugeFile& file) { file.Write(ar); });
  return 0;
}
