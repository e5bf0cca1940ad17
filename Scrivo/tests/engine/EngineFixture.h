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
#include "platform/time/Clock.h"
#include "platform/hid/FakeBackend.h"
#include "platform/hid/FakeHidBox.h"
#include "platform/prompter/Prompter.h"
#include "testsupport/EventLines.h"

namespace scrivo::test {

using korvane::test::EventLines;
using korvane::test::eventually;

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
