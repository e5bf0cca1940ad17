#pragma once
// The encoder record file (.enc): the calibration of one encoder page as a
// plain 68-byte little-endian record. It leaves out the straight line
// counter, the display boxes and the line-thickness unit settings: reading
// a record keeps those of the page.

#include <cstddef>
#include <string>
#include <vector>

#include "Fathomel/settings/EncoderPageData.h"

namespace fathomel {

inline constexpr std::size_t kEncoderRecordSize = 68;

std::vector<std::uint8_t> EncoderRecordBytes(const EncoderPageData& page);
// False, and the page untouched, for fewer than 68 bytes; bytes beyond them are not read.
bool ReadEncoderRecord(const std::vector<std::uint8_t>& bytes, EncoderPageData& page);

// `path` is a stored path. False when the file cannot be read or is short.
bool LoadEncoderRecord(const std::string& path, EncoderPageData& page);
bool SaveEncoderRecord(const std::string& path, const EncoderPageData& page);

}  // namespace fathomel
