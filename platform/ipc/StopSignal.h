#pragma once
// A stop that ends another thread's waits at once and for good: an eventfd
// that stays readable once signalled, so a thread can wait on it alone (a
// paced sleep) or beside a socket, with no periodic wake-up to look at a
// flag. Without a descriptor (none could be made) a wait only times out.

#include <chrono>

#include "platform/files/Descriptor.h"

namespace platform {
inline namespace ipc {

class StopSignal {
 public:
  StopSignal();

  // Callable from any thread, any number of times.
  void signal();
  bool signalled() const { return waitFor(std::chrono::milliseconds(0)); }
  // Waits at most `timeout`; true as soon as the stop is signalled.
  bool waitFor(std::chrono::milliseconds timeout) const;
  // For a poll beside other descriptors (readable once signalled); -1 when none.
  int descriptor() const { return fd_.get(); }

 private:
  Descriptor fd_;
};

}  // namespace ipc
}  // namespace platform
