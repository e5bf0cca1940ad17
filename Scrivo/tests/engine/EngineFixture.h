#pragma once
// What the engine tests share: a simulated box behind its own backend, a
// clock that moves only when told, the event lines and the message boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Scrivo/acquisition/OSharedData.h"
#include "platform/Clock.h"
#include "platform/FakeHidBox.h"
#include "platform/Prompter.h"

namespace scrivo::test {

class EventLines {
 public:
  OSharedData::EventLog sink() {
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
  for (int waited = 0; waited < ms; waited += 5) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

struct EngineFixture : ::testing::Test {
  std::shared_ptr<platform::hid::FakeHidBox> box = std::make_shared<platform::hid::FakeHidBox>();
  platform::hid::FakeBackend backend{box};
  platform::ManualClock clock;
  EventLines events;
  platform::ScopedRecordingPrompter prompter;

  OSharedData::Services services(std::chrono::milliseconds rangeWriteWait = std::chrono::milliseconds(5000)) {
    OSharedData::Services s;
    s.eventLog = events.sink();
    s.clock = &clock;
    s.backend = &backend;
    s.rangeWriteWait = rangeWriteWait;
    return s;
  }
};

}  // namespace scrivo::test
