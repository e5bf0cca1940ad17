#include "platform/ipc/SharedMemory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <utility>

#include "platform/files/Descriptor.h"
#include "platform/ipc/IpcNames.h"

namespace platform {
inline namespace ipc {
namespace {

constexpr mode_t kPrivateMode = 0600;

std::string lockFilePath(std::string_view name, std::string_view suffix) {
  std::string file = "shm.";
  file.append(name).append(suffix);
  return runtimeFile(file).string();
}

// Opens (creating when missing) a lock file of the private runtime folder.
int openLockFile(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateMode);
}

// flock that retries after signals; 0 or the errno value.
int lockFile(int fd, int operation) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Brings an object we are about to use to our size and rights: the owner must
// be us, the mode exactly 0600; a creator starts it from zeros.
int prepareObject(int fd, std::size_t size, bool startEmpty) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return errno;
  }
  if (info.st_uid != ::geteuid()) {
    return EACCES;
  }
  if ((info.st_mode & 0777) != kPrivateMode && ::fchmod(fd, kPrivateMode) != 0) {
    return errno;
  }
  if (startEmpty && ::ftruncate(fd, 0) != 0) {
    return errno;
  }
  if ((startEmpty || static_cast<std::size_t>(info.st_size) < size) &&
      ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    return errno;
  }
  return 0;
}

}  // namespace

SharedMemory::~SharedMemory() { close(); }

SharedMemory::SharedMemory(SharedMemory&& other) noexcept { swap(other); }

SharedMemory& SharedMemory::operator=(SharedMemory&& other) noexcept {
  if (this != &other) {
    SharedMemory old(std::move(*this));
    swap(other);
  }
  return *this;
}

void SharedMemory::swap(SharedMemory& other) noexcept {
  std::swap(objectName_, other.objectName_);
  std::swap(gatePath_, other.gatePath_);
  std::swap(memory_, other.memory_);
  std::swap(size_, other.size_);
  std::swap(access_, other.access_);
  std::swap(created_, other.created_);
  std::swap(userLock_, other.userLock_);
}

SharedMemory::Result SharedMemory::open(std::string_view name, std::size_t size, Access access,
                                        const Initialiser& initialise) {
  close();
  if (size == 0 || (initialise && access != Access::ReadWrite)) {
    return {EINVAL, Stage::Object};
  }
  std::string objectName;
  std::string gatePath;
  Descriptor gate;
  Descriptor users;
  try {
    objectName = sharedMemoryName(name);
    gatePath = lockFilePath(name, ".gate");
    gate = Descriptor(openLockFile(gatePath));
    if (gate.valid()) {
      users = Descriptor(openLockFile(lockFilePath(name, ".lock")));
    }
  } catch (const std::exception&) {
    return {EACCES, Stage::Object};  // the runtime folder cannot be had
  }
  if (!gate.valid() || !users.valid()) {
    return {errno, Stage::Object};
  }
  if (int error = lockFile(gate.get(), LOCK_EX)) {
    return {error, Stage::Object};
  }
  // Under the gate every other user holds the user lock shared, so an
  // exclusive lock means nobody maps the object now.
  int lonely = lockFile(users.get(), LOCK_EX | LOCK_NB);
  if (lonely != 0 && lonely != EWOULDBLOCK) {
    return {lonely, Stage::Object};
  }
  bool alone = lonely == 0;
  if (!alone) {
    if (int error = lockFile(users.get(), LOCK_SH)) {
      return {error, Stage::Object};
    }
  }
  Descriptor object(::shm_open(objectName.c_str(), O_RDWR | O_CREAT, kPrivateMode));
  if (!object.valid()) {
    return {errno, Stage::Object};
  }
  if (int error = prepareObject(object.get(), size, alone)) {
    return {error, Stage::Object};
  }
  int protection = access == Access::ReadWrite ? PROT_READ | PROT_WRITE : PROT_READ;
  void* memory = ::mmap(nullptr, size, protection, MAP_SHARED, object.get(), 0);
  if (memory == MAP_FAILED) {
    return {errno, Stage::View};
  }
  if (alone) {
    if (initialise) {
      initialise(memory);
    }
    // Still under the gate, so nobody can slip in while the lock changes kind.
    if (int error = lockFile(users.get(), LOCK_SH)) {
      ::munmap(memory, size);
      return {error, Stage::Object};
    }
  }
  objectName_ = std::move(objectName);
  gatePath_ = std::move(gatePath);
  memory_ = memory;
  size_ = size;
  access_ = access;
  created_ = alone;
  userLock_ = users.release();
  return {};
}

void SharedMemory::close() {
  if (memory_ == nullptr) {
    return;
  }
  ::munmap(memory_, size_);
  memory_ = nullptr;
  Descriptor users(std::exchange(userLock_, -1));
  std::string objectName = std::exchange(objectName_, {});
  Descriptor gate(openLockFile(std::exchange(gatePath_, {})));
  // The last user removes the object; without the gate we cannot tell, and
  // leave it for the next opener to empty.
  if (gate.valid() && lockFile(gate.get(), LOCK_EX) == 0 && lockFile(users.get(), LOCK_EX | LOCK_NB) == 0) {
    ::shm_unlink(objectName.c_str());
  }
  users.reset();  // before the gate opens for the next user
}

}  // namespace ipc
}  // namespace platform
