// Weight calibration file of any bytes: reading never crashes, reads out of
// bounds or writes the file, always leaves a valid current kind and index, and
// what it read writes back to a file that reads and writes again to the same
// bytes.
#include <cstdint>
#include <string>

#include "shared/calibration/CalFile.h"
#include "shared/fuzz/CalibrationFuzzSupport.h"

namespace {

using korvane::CalFile;
using korvane::fuzz::require;

// The current kind's list may be empty (index 0 then names nothing); any
// other index lies inside its list.
void requireValidCurrent(const CalFile& file) {
  require(korvane::IsTransducerKind(file.m_nCurrentKind) && file.m_nCurrentIndex >= 0);
  require(file.m_nCurrentIndex == 0 ||
          static_cast<std::size_t>(file.m_nCurrentIndex) < file.List(file.m_nCurrentKind).size());
  require(file.HasTransducers() && !file.m_aryInlineTenCal.empty() && !file.m_arySlickCoeff.empty());
}

// An import never writes, whatever the file holds.
bool readForImport(CalFile& file, const std::string& path) {
  const CalFile::ReadResult result = file.ReadCalFile(path, CalFile::Purpose::Import);
  requireValidCurrent(file);
  return result == CalFile::ReadResult::Read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvane::fuzz::readWriteRead<CalFile>(
      data, size, readForImport, [](const CalFile&) {},
      [](CalFile& file, const std::string& path) { return file.WriteCalFile(path, false); });
  return 0;
}
