#pragma once
// What the box link and engine tests share: the event file's lines as a sink
// collects them, and a poll for what another thread brings about.

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "testsupport/Within.h"

namespace korvane::test {

class EventLines {
 public:
  std::function<void(const std::string&)> sink() {
    return [this](const std::string& line) {
      std::lock_guard<std::mutex> guard(lock_);
      lines_.push_back(line);
    };
  }
  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
  }
  int count(const std::string& line) const {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

template <typename Predicate>
bool eventually(Predicate done, int ms = 5000) {
  return within(std::chrono::milliseconds(ms), done);
}

}  // namespace korvane::test
