#pragma once
// An auto-reset event with the Windows semantics the gauge face relies on:
// pulse() releases one thread that is waiting at that moment and is lost
// when nobody waits; set() releases one waiter or stays signalled until one
// comes. waitAny() waits on several events and returns the index of the one
// that released it (the first in list order when several are signalled).

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform {
inline namespace threads {

class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void pulse();
  void set();
  void reset();

  // -1 on time-out.
  static int waitAny(const std::vector<Event*>& events, std::chrono::milliseconds timeout);
  bool wait(std::chrono::milliseconds timeout) { return waitAny({this}, timeout) == 0; }
  // Threads waiting on the event now (a pulse reaches one of them).
  std::size_t waiterCount();

 private:
  struct Waiter {
    std::mutex lock;
    std::condition_variable wake;
    int released = -1;
  };
  struct Registration {
    Waiter* waiter;
    int index;
  };
  // True when the event released a waiter.
  bool releaseOne();

  std::mutex lock_;
  std::vector<Registration> waiters_;
  bool signalled_ = false;
};

}  // namespace threads
}  // namespace platform
