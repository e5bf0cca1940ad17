#pragma once
// A named mutex shared by processes, in place of a Windows named mutex: a
// robust, process-shared pthread mutex in a small shared-memory object of its
// own, "/korvane.<ns>.<name>" (mode 0600), which lives as long as somebody has
// the mutex open (SharedMemory). The opener that creates the object sets the
// mutex up before anybody else can map it. A mutex whose owner died while
// holding it is taken over by the next locker, as an abandoned Windows mutex.
// The object's layout is part of the suite's interface (docs/ipc.md).

#include <pthread.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ipc/SharedMemory.h"

namespace platform {
inline namespace ipc {

class NamedMutex {
 public:
  // The layout of the object (outside programs lock the same mutex).
  static constexpr std::size_t kSegmentSize = 128;
  static constexpr std::size_t kMagicOffset = 0;
  static constexpr std::size_t kVersionOffset = 4;
  static constexpr std::size_t kMutexOffset = 64;
  static constexpr std::uint32_t kMagic = 0x584D524BU;  // "KRMX" in file order
  static constexpr std::uint32_t kVersion = 1;

  enum class LockResult {
    Acquired,
    Abandoned,  // acquired from an owner that died holding it
    Failed,     // not acquired (the mutex was left unrecoverable)
    Stopped,    // not acquired: the waiter was asked to stop
  };

  // A wait is cut into slices so that a stop request ends it; a holder that
  // keeps the mutex this long is reported once per wait.
  static constexpr std::chrono::milliseconds kWaitSlice{50};
  static constexpr std::chrono::milliseconds kReportAfter{1000};

  NamedMutex() = default;
  NamedMutex(NamedMutex&&) noexcept = default;
  NamedMutex& operator=(NamedMutex&&) noexcept = default;

  // Creates the mutex, or opens it when another user has it; not owned.
  // Returns 0 or an errno value.
  int open(std::string_view name);
  void close() { segment_.close(); }
  bool isOpen() const { return segment_.isOpen(); }
  const std::string& objectName() const { return segment_.objectName(); }

  // Waits until the mutex is free, however long a live holder keeps it,
  // unless `stopRequested` is set: then it gives up within one wait slice
  // (a stopped or hung peer must not hold up our shutdown). Inline fast
  // path: it sits on every block copy.
  LockResult lock(const std::atomic<bool>* stopRequested = nullptr) {
    if (!isOpen()) {
      return LockResult::Failed;
    }
    int result = ::pthread_mutex_trylock(handle());
    if (result == 0) {
      return LockResult::Acquired;
    }
    return result == EBUSY ? waitForLock(stopRequested) : recover(result);
  }
  void unlock() {
    if (isOpen()) {
      ::pthread_mutex_unlock(handle());
    }
  }

 private:
  pthread_mutex_t* handle() const {
    return reinterpret_cast<pthread_mutex_t*>(static_cast<char*>(segment_.data()) + kMutexOffset);
  }
  LockResult recover(int lockResult);
  LockResult waitForLock(const std::atomic<bool>* stopRequested);

  SharedMemory segment_;
};

static_assert(NamedMutex::kMutexOffset + sizeof(pthread_mutex_t) <= NamedMutex::kSegmentSize);

// Holds a NamedMutex for its own lifetime; releases it on every path.
class NamedMutexLock {
 public:
  explicit NamedMutexLock(NamedMutex& mutex, const std::atomic<bool>* stopRequested = nullptr)
      : mutex_(mutex), result_(mutex.lock(stopRequested)) {}
  ~NamedMutexLock() {
    if (owns()) {
      mutex_.unlock();
    }
  }
  NamedMutexLock(const NamedMutexLock&) = delete;
  NamedMutexLock& operator=(const NamedMutexLock&) = delete;

  bool owns() const {
    return result_ == NamedMutex::LockResult::Acquired || result_ == NamedMutex::LockResult::Abandoned;
  }
  bool wasAbandoned() const { return result_ == NamedMutex::LockResult::Abandoned; }

 private:
  NamedMutex& mutex_;
  NamedMutex::LockResult result_;
};

}  // namespace ipc
}  // namespace platform
