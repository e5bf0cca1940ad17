/*
 * Stores a coefficient set as a counted list of doubles and loads it back. Three values take 3 x 8
 * = 24 bytes after the count.
 */
#include "shared/calibration/OCoefficient.h"

#include <cstdint>
#include <string>

#include "shared/files/CArchivePos.h"

namespace korvane {
inline namespace calibration {
namespace {

constexpr std::int32_t kCoefficientVersion = 1;

}  // namespace

void OCoefficient::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    std::uint32_t end = writeEndPlaceholder(ar, EndPlaceholder::StartPosition);
    ar.write<std::int32_t>(kCoefficientVersion);
    ar.write<std::int32_t>(static_cast<std::int32_t>(m_aryValues.size()));
    for (double value : m_aryValues) {
      ar.write<double>(value);
    }
    patchSectionEnd(ar, end);
    return;
  }
  std::uint32_t end = ar.read<std::uint32_t>();
  if (ar.read<std::int32_t>() == 0) {
    return;
  }
  std::int32_t count = ar.read<std::int32_t>();
  // The count is signed in the file; a negative one would turn into a huge size in the cast below.
  if (count < 0) {
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadFormat,
                                 ar.fileName() + ": coefficient count " + std::to_string(count));
  }
  // Must stay ahead of the allocation, whose size comes from the file.
  ar.requireItems(static_cast<std::uint64_t>(count), sizeof(double));
  std::vector<double> values(static_cast<std::size_t>(count));
  for (double& value : values) {
    value = ar.read<double>();
  }
  // Replaced after the last value is read, so a read that throws leaves the old set whole.
  m_aryValues = std::move(values);
  seekSectionEnd(ar, end, ar.position());
}

}  // namespace calibration
}  // namespace korvane
