#include "KRReport/files/RecordSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

namespace krreport {
namespace {

// Large enough that the system call costs nothing, small enough for a smooth progress bar.
constexpr std::size_t kChunk = std::size_t{8} << 20;

}  // namespace

FileRecordSource::FileRecordSource(const std::filesystem::path& path, ReadProgress progress,
                                   std::uint64_t maxBytes)
    : m_path(path), m_progress(std::move(progress)) {
  // Non-blocking, so that a pipe named like a recording never waits for a writer;
  // reads block again once it is known to be a regular file.
  m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (m_fd < 0) Fail(platform::ArchiveError::Cause::OpenFailed, "cannot open");
  struct stat info {};
  if (::fstat(m_fd, &info) != 0) CloseAndFail(platform::ArchiveError::Cause::OpenFailed, "cannot open");
  if (!S_ISREG(info.st_mode))
    CloseAndFail(platform::ArchiveError::Cause::NotRegularFile, "not a regular file");
  if (::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK) != 0)
    CloseAndFail(platform::ArchiveError::Cause::OpenFailed, "cannot open");
  m_size = static_cast<std::uint64_t>(info.st_size);
  // Records are held in memory whole: refuse what could never be held before reading a byte.
  if (m_size > maxBytes) {
    ::close(m_fd);
    m_fd = -1;
    Fail(platform::ArchiveError::Cause::TooLarge, "too large");
  }
}

FileRecordSource::~FileRecordSource() {
  if (m_fd >= 0) ::close(m_fd);
}

// A read past the end names where it stood; a refused file has no such place.
void FileRecordSource::Fail(platform::ArchiveError::Cause cause, const char* what) const {
  const bool inTheBytes = cause == platform::ArchiveError::Cause::EndOfFile;
  throw platform::ArchiveError(cause,
                               m_path.string() + ": " + what + " at offset " + std::to_string(m_position),
                               inTheBytes ? std::optional<std::size_t>(m_position) : std::nullopt);
}

void FileRecordSource::CloseAndFail(platform::ArchiveError::Cause cause, const char* what) {
  ::close(m_fd);
  m_fd = -1;
  Fail(cause, what);
}

void FileRecordSource::Read(std::uint8_t* into, std::size_t length) {
  if (length > Remaining()) Fail(platform::ArchiveError::Cause::EndOfFile, "read past the end");
  while (length > 0) {
    const ssize_t got = ::read(m_fd, into, std::min(length, kChunk));
    if (got < 0 && errno == EINTR) continue;
    // The file shrank under us: what is left is not there.
    if (got <= 0) Fail(platform::ArchiveError::Cause::EndOfFile, "file ended early");
    const auto count = static_cast<std::size_t>(got);
    into += count;
    length -= count;
    m_position += count;
    if (m_progress) m_progress(m_position, m_size);
  }
}

void FileRecordSource::Pulse() {
  if (m_progress) m_progress(m_position, m_size);
}

platform::Archive FileRecordSource::LoadWhole() {
  if (::lseek(m_fd, 0, SEEK_SET) != 0) Fail(platform::ArchiveError::Cause::BadSeek, "cannot rewind");
  m_position = 0;
  platform::Archive::Bytes bytes(m_size);
  Read(bytes.data(), bytes.size());
  return platform::Archive::forLoading(std::move(bytes), m_path.string());
}

}  // namespace krreport
