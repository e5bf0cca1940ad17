#include "platform/ipc/NamedMutex.h"

#include "platform/ipc/IpcLog.h"

#include <time.h>
#include <atomic>
#include <cerrno>
#include <cstring>

#if defined(__SANITIZE_THREAD__)
#define KORVANE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KORVANE_THREAD_SANITIZER 1
#endif
#endif
#ifndef KORVANE_THREAD_SANITIZER
#define KORVANE_THREAD_SANITIZER 0
#endif

namespace platform {
inline namespace ipc {
namespace {

timespec timeAfter(clockid_t clock, std::chrono::nanoseconds delay) {
  timespec now{};
  ::clock_gettime(clock, &now);
  long long nanoseconds = now.tv_nsec + delay.count();
  now.tv_sec += static_cast<time_t>(nanoseconds / 1'000'000'000);
  now.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
  return now;
}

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

namespace {

// One slice of a wait, measured on the monotonic clock. ThreadSanitizer does
// not see pthread_mutex_clocklock, so its builds wait on the wall clock
// instead (a clock step then only lengthens or shortens one slice).
int lockWithin(pthread_mutex_t* mutex, std::chrono::milliseconds slice) {
#if KORVANE_THREAD_SANITIZER
  timespec until = timeAfter(CLOCK_REALTIME, slice);
  return ::pthread_mutex_timedlock(mutex, &until);
#else
  timespec until = timeAfter(CLOCK_MONOTONIC, slice);
  return ::pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &until);
#endif
}

}  // namespace

NamedMutex::LockResult NamedMutex::waitForLock(const std::atomic<bool>* stopRequested) {
  const auto start = std::chrono::steady_clock::now();
  bool reported = false;
  for (;;) {
    if (stopRequested != nullptr && stopRequested->load()) {
      return LockResult::Stopped;
    }
    int result = lockWithin(handle(), kWaitSlice);
    if (result != ETIMEDOUT) {
      return result == 0 ? LockResult::Acquired : recover(result);
    }
    if (!reported && std::chrono::steady_clock::now() - start >= kReportAfter) {
      reported = true;
      qCWarning(lcIpc, "%s held by another process for over %lld ms; still waiting", objectName().c_str(),
                static_cast<long long>(kReportAfter.count()));
    }
  }
}

NamedMutex::LockResult NamedMutex::recover(int lockResult) {
  if (lockResult == EOWNERDEAD) {
    // The owner died holding it; what it guarded is taken as it is.
    ::pthread_mutex_consistent(handle());
    return LockResult::Abandoned;
  }
  return LockResult::Failed;
}

}  // namespace ipc
}  // namespace platform
