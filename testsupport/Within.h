#pragma once
// Polls a condition that another process or thread brings about.

#include <chrono>
#include <thread>

namespace korvane::test {

// True once `done()` holds; false when it still does not after `limit`.
template <typename Predicate>
bool within(std::chrono::milliseconds limit, Predicate done) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace korvane::test
