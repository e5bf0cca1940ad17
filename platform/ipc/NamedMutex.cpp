#include "platform/ipc/NamedMutex.h"

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::atomic_ref<std::uint32_t> word(void* segment, std::size_t offset) {
  return std::atomic_ref<std::uint32_t>(
      *reinterpret_cast<std::uint32_t*>(static_cast<char*>(segment) + offset));
}

// Runs on the zero-filled object of its creator, before anyone else maps it.
// The magic goes last so that a program outside the protocol can tell a
// finished mutex from a half-made one.
void initialiseSegment(void* segment) {
  pthread_mutexattr_t attributes;
  ::pthread_mutexattr_init(&attributes);
  ::pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  ::pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  ::pthread_mutex_init(
      reinterpret_cast<pthread_mutex_t*>(static_cast<char*>(segment) + NamedMutex::kMutexOffset),
      &attributes);
  ::pthread_mutexattr_destroy(&attributes);
  word(segment, NamedMutex::kVersionOffset).store(NamedMutex::kVersion, std::memory_order_relaxed);
  word(segment, NamedMutex::kMagicOffset).store(NamedMutex::kMagic, std::memory_order_release);
}

}  // namespace

int NamedMutex::open(std::string_view name) {
  SharedMemory::Result result =
      segment_.open(name, kSegmentSize, SharedMemory::Access::ReadWrite, initialiseSegment);
  if (!result) {
    return result.error;
  }
  if (word(segment_.data(), kMagicOffset).load(std::memory_order_acquire) != kMagic ||
      word(segment_.data(), kVersionOffset).load(std::memory_order_relaxed) != kVersion) {
    segment_.close();
    return EPROTO;  // an object of that name that is not our mutex
  }
  return 0;
}

NamedMutex::LockResult NamedMutex::recover(int lockResult) {
  if (lockResult == EOWNERDEAD) {
    // The owner died holding it; what it guarded is taken as it is.
    ::pthread_mutex_consistent(handle());
    return LockResult::Abandoned;
  }
  return LockResult::Failed;
}

}  // namespace platform
