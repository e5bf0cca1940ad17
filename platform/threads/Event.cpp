/*
 * Hands each wake-up to one waiting thread or, for set(), keeps it for a later one. waitAny lists
 * a Waiter on its own stack with the events, sleeps until releaseOne writes an index into it or
 * time runs out, then removes it. Where both locks are held, the event's is taken before the
 * waiter's; the reverse order could deadlock.
 */
#include "platform/threads/Event.h"

#include <algorithm>

namespace platform {
inline namespace threads {

// The caller must hold lock_. A waiter that another event has already released is passed over.
bool Event::releaseOne() {
  for (Registration& r : waiters_) {
    std::lock_guard waiterLock(r.waiter->lock);
    if (r.waiter->released < 0) {
      r.waiter->released = r.index;
      r.waiter->wake.notify_one();
      return true;
    }
  }
  return false;
}

void Event::pulse() {
  std::lock_guard guard(lock_);
  releaseOne();
}

void Event::set() {
  std::lock_guard guard(lock_);
  if (!releaseOne()) {
    signalled_ = true;
  }
}

void Event::reset() {
  std::lock_guard guard(lock_);
  signalled_ = false;
}

std::size_t Event::waiterCount() {
  std::lock_guard guard(lock_);
  std::size_t waiting = 0;
  for (Registration& r : waiters_) {
    std::lock_guard waiterLock(r.waiter->lock);
    waiting += r.waiter->released < 0 ? 1 : 0;
  }
  return waiting;
}

int Event::waitAny(const std::vector<Event*>& events, std::chrono::milliseconds timeout) {
  Waiter waiter;
  int index = 0;
  for (Event* e : events) {
    std::lock_guard guard(e->lock_);
    std::lock_guard waiterLock(waiter.lock);
    if (waiter.released >= 0) {
      break;  // an event registered with already released it: a set event further on stays set
    }
    if (e->signalled_) {
      e->signalled_ = false;
      waiter.released = index;
      break;
    }
    e->waiters_.push_back({&waiter, index});
    ++index;
  }
  {
    std::unique_lock waiterLock(waiter.lock);
    waiter.wake.wait_for(waiterLock, timeout, [&] { return waiter.released >= 0; });
  }
  // The registrations point into this stack frame, so they must go before it does.
  for (Event* e : events) {
    std::lock_guard guard(e->lock_);
    std::erase_if(e->waiters_, [&](const Registration& r) { return r.waiter == &waiter; });
  }
  // Read after the removal, so a release that arrives just after the time-out is still reported.
  std::lock_guard waiterLock(waiter.lock);
  return waiter.released;
}

}  // namespace threads
}  // namespace platform
