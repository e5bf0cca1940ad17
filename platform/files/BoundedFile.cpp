#include "platform/files/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "platform/files/Descriptor.h"

namespace platform {
inline namespace files {
namespace {

constexpr std::size_t kChunk = 1u << 20;
// What is read past the size the file had when opened (a recording that grows).
constexpr std::size_t kTail = 64u << 10;

// Appends at most `limit` bytes from `fd` up to its end; `expected` is the
// size the file had when opened, so that a small file takes a small buffer.
FileRead readChunks(int fd, std::size_t expected, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  for (;;) {
    const std::size_t done = bytes.size();
    // One byte more than expected shows the end, or a file that grew, at once.
    const std::size_t left = done <= expected ? expected - done + 1 : kTail;
    const std::size_t want = std::min({kChunk, limit + 1 - done, left});
    bytes.resize(done + want);
    const ssize_t got = ::read(fd, bytes.data() + done, want);
    if (got < 0 && errno == EINTR) {
      bytes.resize(done);
      continue;
    }
    if (got < 0) return {FileReadStatus::ReadFailed, errno};
    bytes.resize(done + static_cast<std::size_t>(got));
    if (bytes.size() > limit) return {FileReadStatus::TooLarge, EFBIG};
    if (got == 0) return {};
  }
}

}  // namespace

FileRead readFileBounded(const std::filesystem::path& path, std::size_t maxBytes,
                         std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // Non-blocking, so that opening a pipe never waits for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) return {FileReadStatus::OpenFailed, errno};
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return {FileReadStatus::ReadFailed, errno};
  if (!S_ISREG(info.st_mode)) return {FileReadStatus::NotRegularFile, EINVAL};
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return {FileReadStatus::TooLarge, EFBIG};
  bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
  FileRead result = readChunks(fd.get(), static_cast<std::size_t>(info.st_size), maxBytes, bytes);
  if (!result.ok()) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return result;
}

FileRead readFileBounded(const std::filesystem::path& path, std::size_t maxBytes, std::string& text) {
  std::vector<std::uint8_t> bytes;
  const FileRead result = readFileBounded(path, maxBytes, bytes);
  text.assign(bytes.begin(), bytes.end());
  return result;
}

}  // namespace files
}  // namespace platform
