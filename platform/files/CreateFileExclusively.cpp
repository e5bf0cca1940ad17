/*
 * Puts a complete new file in place without replacing one that exists. createFileExclusively
 * reserves an empty temporary in the target's own folder, fills it, then hands it to
 * moveWithoutReplacing, whose errno decides between Created, Exists and Failed. Once the name is
 * reserved, a failed write or move unlinks the temporary before returning.
 */
#include "platform/files/CreateFileExclusively.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files/AtomicFile.h"
#include "platform/files/TemporaryFiles.h"

namespace platform {
inline namespace files {
namespace {

std::filesystem::path folderOf(const std::filesystem::path& target) {
  return target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
}

// Reserves a fresh name beside the target (O_EXCL), so that no one else's
// file is ever overwritten by the save under that name.
bool reserveTemporary(const std::filesystem::path& target, std::filesystem::path& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = temporaryNameFor(target, ".new");
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
    // Only a taken name is worth another random try; a missing folder or denied access would fail
    // the same way 100 times.
    if (errno != EEXIST) {
      return false;
    }
  }
  return false;
}

void syncFolder(const std::filesystem::path& target) {
  int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

int moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // EINVAL (the file system lacks the flag) and ENOSYS (the kernel lacks the call) lead to the
  // hard link; other errors, EEXIST among them, are final.
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
  if (::link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  ::unlink(from.c_str());
  return 0;
}

CreateResult createFileExclusively(const std::filesystem::path& target,
                                   const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path temporary;
  if (!reserveTemporary(target, temporary)) {
    return CreateResult::Failed;
  }
  if (!writeFileAtomically(temporary, bytes)) {
    ::unlink(temporary.c_str());
    return CreateResult::Failed;
  }
  const int error = moveWithoutReplacing(temporary, target);
  if (error == 0) {
    // The new name lives in the folder, so the folder is synced after the move; a failure here
    // does not undo Created.
    syncFolder(target);
    return CreateResult::Created;
  }
  ::unlink(temporary.c_str());
  return error == EEXIST ? CreateResult::Exists : CreateResult::Failed;
}

}  // namespace files
}  // namespace platform
