#pragma once
// What every refused calibration read must show: the read gives false, the
// one message named is shown, and the file is left byte for byte as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/ByteBuilder.h"

namespace korvane::test {

struct RefusedFile {
  const char* what;
  Bytes bytes;
  std::string message;
};

// Writes the file at the stored `path`, then `read()` must refuse it.
template <typename Read>
void expectRefused(const std::string& path, const RefusedFile& file, Read read) {
  platform::ScopedRecordingPrompter prompter;
  writeBytes(platform::nativePath(path), file.bytes);
  EXPECT_FALSE(read());
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{file.message});
  EXPECT_EQ(readBytes(platform::nativePath(path)), file.bytes);
}

}  // namespace korvane::test
