#pragma once
// What the engine tests share: a simulated box behind its own backend, a
// clock that moves only when told, the event lines and the message boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Scrivo/acquisition/AcquisitionSteps.h"
#include "Scrivo/acquisition/OSharedData.h"
#include "platform/hid/FakeBackend.h"
#include "platform/hid/FakeHidBox.h"
#include "platform/messagebox/Prompter.h"
#include "platform/time/Clock.h"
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

// The acquisition steps on their own, driven report by report.
struct StepsFixture : EngineFixture {
  ChannelRanges ranges;
  AcquisitionSteps steps{ranges, clock, events.sink(), &backend};
};

// The raw record's fields as plain values. The record is packed, so its
// fields are copied out before a check takes them by reference.
struct RawValues {
  std::uint32_t kind;
  std::uint64_t stamp;
  std::array<float, 4> analog;
  std::array<double, 4> rate;
  std::array<std::uint32_t, 4> count;
  std::array<std::uint32_t, 4> total;
};

inline RawValues valuesOf(const korvane::RawAcquisitionRecord& record) {
  RawValues values{record.kind, record.stamp, {}, {}, {}, {}};
  for (int i = 0; i < 4; ++i) {
    values.analog[i] = record.analog[i];
    values.rate[i] = record.rate[i];
    values.count[i] = record.count[i];
    values.total[i] = record.total[i];
  }
  return values;
}

}  // namespace scrivo::test
