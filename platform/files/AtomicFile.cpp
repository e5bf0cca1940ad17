#include "platform/files/AtomicFile.h"

#include "platform/files/TemporaryFiles.h"
#include "platform/files/WriteAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>

namespace platform {
inline namespace files {
namespace {

// The mode the saved file gets: the asked one, else the replaced file's;
// none for a new file, which gets 0666 less the umask.
std::optional<mode_t> finalMode(const std::filesystem::path& target, std::optional<mode_t> mode) {
  struct stat info {};
  if (mode) return *mode & 07777;
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  return std::nullopt;
}

// Creates a new temporary file beside the target, with its final mode from
// the start (a wider mode tightened later would expose it meanwhile). The
// umask can only narrow it; reading the umask to undo that would race with
// other threads creating files.
int createTemporary(const std::filesystem::path& target, mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = temporaryNameFor(target, ".tmp").string();
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

// Makes the rename itself durable.
void syncFolder(const std::filesystem::path& target) {
  std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, std::optional<mode_t> mode)
    : target_(std::move(target)) {
  removeStaleTemporaries(target_.parent_path());
  const std::optional<mode_t> wanted = finalMode(target_, mode);
  fd_ = createTemporary(target_, wanted.value_or(0666), temporary_);
  if (fd_ < 0) {
    temporary_.clear();  // nothing of ours to remove
    return;
  }
  // Only widens what the umask narrowed, up to the mode asked for or kept.
  struct stat info {};
  ok_ = ::fstat(fd_, &info) == 0;
  ok_ = ok_ && (!wanted || (info.st_mode & 07777) == *wanted || ::fchmod(fd_, *wanted) == 0);
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::write(const void* data, std::size_t length) {
  ok_ = ok() && writeAll(fd_, data, length);
  return ok_;
}

bool AtomicFileWriter::commit() {
  if (fd_ < 0) return false;
  bool done = ok_ && ::fsync(fd_) == 0;
  done = (::close(fd_) == 0) && done;
  fd_ = -1;
  if (done && ::rename(temporary_.c_str(), target_.c_str()) == 0) {
    temporary_.clear();
    syncFolder(target_);
    return true;
  }
  discard();
  return false;
}

void AtomicFileWriter::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  ok_ = false;
}

bool writeFileAtomically(const std::filesystem::path& target, const void* data, std::size_t length,
                         std::optional<mode_t> mode) {
  AtomicFileWriter file(target, mode);
  return file.write(data, length) && file.commit();
}

bool writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                         std::optional<mode_t> mode) {
  return writeFileAtomically(target, bytes.data(), bytes.size(), mode);
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::optional<mode_t> mode) {
  return writeFileAtomically(target, text.data(), text.size(), mode);
}

}  // namespace files
}  // namespace platform
