#pragma once
// One simulated FTDI device: an identity and a scripted byte queue that reads
// take from (docs/ftdi.md). Reads never merge two scripted chunks, so a test
// decides where a frame is split; `unplug` makes every open handle fail for
// good and hides the device from enumeration for a while.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ftdi/FtdiBackend.h"

namespace platform::ftdi {

struct FakeFtdiStep {
  enum Kind { Bytes, Wait, Unplug, WriteFail, Simulate, Loop } kind;
  std::vector<std::uint8_t> bytes;  // Bytes
  int amount = 0;                   // milliseconds, or a count of writes
};

// The steps of `text`; throws std::invalid_argument naming the line.
std::vector<FakeFtdiStep> parseFakeFtdiScript(std::string_view text);

class FakeFtdiUnit : public std::enable_shared_from_this<FakeFtdiUnit> {
 public:
  FakeFtdiUnit(std::string description, std::string serialNumber);

  // Replaces what is queued by the steps of `text` (throws as parseFakeFtdiScript).
  void loadScript(std::string_view text);
  // Appends one chunk of bytes after what is queued.
  void feed(std::vector<std::uint8_t> bytes);
  // The device disappears for `milliseconds`: open handles fail, enumeration misses it.
  void unplug(int milliseconds);

  DeviceInfo info() const { return {description_, serialNumber_}; }
  bool present() const;
  // Every write taken, in order, one entry per write call.
  std::vector<std::vector<std::uint8_t>> writes() const;
  int openHandles() const;
  int purges() const;

  std::unique_ptr<Device> open();

  // What the handles call.
  int read(int generation, std::uint8_t* buffer, std::size_t length, int timeoutMs);
  int write(int generation, const std::uint8_t* data, std::size_t length);
  void purge();
  void released();

 private:
  using Clock = std::chrono::steady_clock;
  bool presentLocked() const;
  // Runs control steps at the front; true when a Bytes step is ready.
  bool advanceLocked(Clock::time_point now, Clock::time_point& wakeAt);
  void simulateLocked(Clock::time_point now);

  const std::string description_;
  const std::string serialNumber_;
  mutable std::mutex lock_;
  std::condition_variable fed_;
  std::vector<FakeFtdiStep> script_;
  std::deque<FakeFtdiStep> queue_;
  std::vector<std::vector<std::uint8_t>> writes_;
  Clock::time_point waitUntil_{};
  Clock::time_point goneUntil_{};
  Clock::time_point nextReading_{};
  int generation_ = 0;
  int failWrites_ = 0;
  int openHandles_ = 0;
  int purges_ = 0;
  bool simulating_ = false;
  int simulatedCount_ = 0;
};

}  // namespace platform::ftdi
