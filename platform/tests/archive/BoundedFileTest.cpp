// Whole-file reads with a cap: a file above the cap (even one far beyond
// memory), a folder, a pipe without a writer or a device is refused at once
// with nothing read; a file up to the cap reads whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/Archive.h"
#include "platform/files/BoundedFile.h"
#include "testsupport/TestEnvironment.h"

namespace platform {
namespace {

// A sparse file of `size` bytes: no disk, yet read() would hand out every byte.
std::filesystem::path sparseFile(const std::filesystem::path& folder, off_t size) {
  const std::filesystem::path path = folder / ("sparse" + std::to_string(size));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
  return path;
}

TEST(BoundedFile, RefusesWhatIsLargerThanTheCapOrNoRegularFileBeforeReading) {
  const std::filesystem::path folder = korvane::test::makeTempDir("bounded");
  const std::filesystem::path fifo = folder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::filesystem::path path;
    FileReadStatus status;
  };
  const Case cases[] = {
      {"one byte above the cap", sparseFile(folder, 1025), FileReadStatus::TooLarge},
      {"far beyond memory", sparseFile(folder, off_t{1} << 40), FileReadStatus::TooLarge},
      {"a folder", folder, FileReadStatus::NotRegularFile},
      {"a pipe without a writer", fifo, FileReadStatus::NotRegularFile},
      {"a device", "/dev/zero", FileReadStatus::NotRegularFile},
      {"missing", folder / "none", FileReadStatus::OpenFailed},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(readFileBounded(c.path, 1024, bytes).status, c.status) << c.what;
    EXPECT_TRUE(bytes.empty()) << c.what;
  }
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(readFileBounded(sparseFile(folder, 1024), 1024, bytes).ok()) << "exactly the cap";
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(1024, 0));
  ASSERT_TRUE(readFileBounded(sparseFile(folder, 0), 1024, bytes).ok());
  EXPECT_TRUE(bytes.empty());
}

TEST(BoundedFile, ArchiveLoadTellsTooLargeAndNoRegularFileApartFromAMissingFile) {
  const std::filesystem::path folder = korvane::test::makeTempDir("bounded");
  std::ofstream(folder / "small.bin", std::ios::binary) << "abcd";
  EXPECT_EQ(Archive::loadFile(folder / "small.bin", 4).bytes(), (Archive::Bytes{'a', 'b', 'c', 'd'}));
  const std::pair<std::filesystem::path, ArchiveError::Cause> cases[] = {
      {folder / "small.bin", ArchiveError::Cause::TooLarge},  // above a cap of 3
      {folder, ArchiveError::Cause::NotRegularFile},
      {folder / "none", ArchiveError::Cause::OpenFailed},
  };
  for (const auto& [path, cause] : cases) {
    try {
      Archive::loadFile(path, 3);
      ADD_FAILURE() << path << " was read";
    } catch (const ArchiveError& error) {
      EXPECT_EQ(error.cause(), cause) << path;
    }
  }
}

}  // namespace
}  // namespace platform
