#pragma once
// The simulated acquisition box: vendor 0xF0F0, input report 64 (analog
// usages 64-67, extra 80, 16 bits each), input report 96 (counter usages
// 96-99, extra 112, 32 bits each), output report 64 (usage 64, 8 bits).
// Without a script it simulates a live box: one report every half counter
// period, analog and counter in turn. A script (docs/hid.md) plays reports,
// time-outs, unplug/replug and write failures instead.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hid/HidBackend.h"

namespace platform::hid {

class FakeHidBox {
 public:
  static constexpr std::uint16_t kVendorId = 0xF0F0;
  static constexpr std::uint16_t kProductId = 0x0001;
  static constexpr const char* kPath = "fake:korvane-box";
  static std::vector<std::uint8_t> descriptor();
  static std::vector<std::uint8_t> analogReport(const std::array<std::uint32_t, 4>& raw);
  static std::vector<std::uint8_t> counterReport(const std::array<std::uint32_t, 4>& counts);

  // Simulating; or playing $KORVANE_HID_FAKE_SCRIPT when `fromEnvironment` and it is set.
  explicit FakeHidBox(bool fromEnvironment = false);

  // Replaces what is queued by a script; throws std::invalid_argument naming the line.
  void loadScript(std::string_view text);
  void pushReport(std::vector<std::uint8_t> report);
  void pushTimeout();
  void unplugFor(std::chrono::milliseconds duration);
  void failNextWrites(int count);
  void setSimulating(bool on);

  bool present();
  std::vector<std::vector<std::uint8_t>> writtenReports() const;
  // How many reads the box answered (tests wait on it instead of sleeping).
  std::uint64_t readsServed() const;

  // Device side. `generation` ties a handle to one plug-in; an unplug ends it.
  std::uint64_t generation();
  int read(std::uint64_t generation, std::uint8_t* buffer, std::size_t length, int timeoutMs);
  int write(std::uint64_t generation, const std::uint8_t* data, std::size_t length);

 private:
  using Clock = std::chrono::steady_clock;
  struct Step {
    enum Kind { Report, Timeout, Unplug, WriteFail, Wait, Simulate, Loop } kind;
    std::vector<std::uint8_t> bytes;
    int amount = 0;
  };
  static Step parseLine(std::string_view line, int lineNumber);
  void refreshPresence(Clock::time_point now);
  std::vector<std::uint8_t> nextSimulated();
  int copyOut(const std::vector<std::uint8_t>& report, std::uint8_t* buffer, std::size_t length);

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Step> steps_;
  std::vector<Step> script_;  // for "loop"
  bool simulating_ = true;
  bool present_ = true;
  Clock::time_point replugAt_{};
  Clock::time_point waitUntil_{};
  Clock::time_point nextSimulatedAt_{};
  std::uint64_t generation_ = 1;
  std::uint64_t simulatedCount_ = 0;
  std::uint64_t readsServed_ = 0;
  int failWrites_ = 0;
  std::vector<std::vector<std::uint8_t>> written_;
  std::string writeLogPath_;
};

// The backend over one process-wide box (plus an unrelated device listed first).
class FakeBackend : public Backend {
 public:
  explicit FakeBackend(std::shared_ptr<FakeHidBox> box);
  std::vector<DeviceInfo> enumerate() override;
  std::unique_ptr<Device> open(const std::string& path) override;
  FakeHidBox& box() { return *box_; }

 private:
  std::shared_ptr<FakeHidBox> box_;
};

}  // namespace platform::hid
