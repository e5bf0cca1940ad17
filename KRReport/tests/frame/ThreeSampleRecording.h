#pragma once
// A small raw recording of the regular data type (three samples a second
// apart, every value 0) written to a temporary folder: a file that opens as
// a graph tab.

#include <filesystem>
#include <string>

#include "shared/records/DataTypeLayout.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport::test {

inline void WriteThreeSampleRecording(const std::filesystem::path& path) {
  korvane::test::ByteBuilder file;
  file.raw({'K', 'R', 'N', '2'});
  for (int i = 0; i < 3; ++i) {
    korvane::test::ByteBuilder record;
    record.u32(6).u32(static_cast<std::uint32_t>(i * 10000000)).u32(0x01D8B000);
    record.bytes.resize(korvane::DataTypeLayoutOf(0).size, 0);
    file.raw(record);
  }
  korvane::test::writeBytes(path, file);
}

inline std::string ThreeSampleRecording(const std::string& folder, const std::string& name) {
  const std::string path = (korvane::test::makeTempDir(folder) / name).string();
  WriteThreeSampleRecording(path);
  return path;
}

}  // namespace krreport::test
