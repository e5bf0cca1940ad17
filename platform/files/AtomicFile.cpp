#include "platform/files/AtomicFile.h"

#include "platform/files/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Creates a new temporary file beside the target. Mode 0666 lets the kernel
// apply the umask, as for any new file; changing the umask to read it would
// race with other threads creating files.
int createTemporary(const std::filesystem::path& target, std::string& name) {
  std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
  static thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = (dir / ("." + target.filename().string() + "." + std::to_string(random() % 1000000000ULL) + ".tmp"))
               .string();
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

bool writeFileAtomically(const std::filesystem::path& target, const void* data, std::size_t length) {
  std::string temporary;
  int fd = createTemporary(target, temporary);
  if (fd < 0) {
    return false;
  }
  // The file being replaced keeps its permissions.
  struct stat info {};
  bool ok = ::stat(target.c_str(), &info) != 0 || ::fchmod(fd, info.st_mode & 07777) == 0;
  ok = ok && writeAll(fd, data, length) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) {
    syncFolder(target);
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

bool writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes) {
  return writeFileAtomically(target, bytes.data(), bytes.size());
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view text) {
  return writeFileAtomically(target, text.data(), text.size());
}

}  // namespace platform
