#pragma once
// One simulated HID device: a box model (what the device is) played either
// live or by a script of reports, time-outs, unplug/replug, failed and
// stalled writes (docs/hid.md). Handles opened on it carry the generation
// they were opened in, so an unplug ends them for good.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hid/FakeBoxModel.h"
#include "platform/hid/FakeScript.h"

namespace platform::hid {

class ScriptedHidDevice {
 public:
  // Live when the model has live reports; quiet otherwise.
  explicit ScriptedHidDevice(std::shared_ptr<const FakeBoxModel> model);

  const FakeBoxModel& model() const { return *model_; }

  // Replaces what is queued by a script; throws std::invalid_argument naming the line.
  void loadScript(std::string_view text);
  // Plays the script file; a file that cannot be read or has a bad line is
  // reported on standard error and leaves the device quiet.
  void playScriptFile(const std::string& path);
  // Appends "write <hex bytes>" to `path` for every accepted output report.
  void setWriteLog(std::string path);
  void pushReport(std::vector<std::uint8_t> report);
  void pushTimeout();
  void unplugFor(std::chrono::milliseconds duration);
  // Ends an unplug now (a test plugs the box in once it has seen what it waits for).
  void replug();
  void failNextWrites(int count);
  // The next write is not taken for `duration`; a write that waits less than
  // that fails with ETIMEDOUT at its own time-out.
  void stallNextWrite(std::chrono::milliseconds duration);
  void setSimulating(bool on);

  bool present();
  std::vector<std::vector<std::uint8_t>> writtenReports() const;
  // How many reads the device answered (tests wait on it instead of sleeping).
  std::uint64_t readsServed() const;

  // Handle side. `generation` ties a handle to one plug-in; an unplug ends it.
  std::uint64_t generation();
  int read(std::uint64_t generation, std::uint8_t* buffer, std::size_t length, int timeoutMs);
  int write(std::uint64_t generation, const std::uint8_t* data, std::size_t length, int timeoutMs);

 private:
  using Clock = std::chrono::steady_clock;
  using Lock = std::unique_lock<std::mutex>;
  class ReadMoment;
  void refreshPresence(Clock::time_point now);
  void unplugLocked(Clock::time_point now, std::chrono::milliseconds duration);
  // Runs one control step (not a report or time-out) from the queue.
  void applyStep(const FakeStep& step, ReadMoment& moment);
  // Plays the next step: true, with what the read returns in `result`, when it ends the read.
  bool playNext(Lock& guard, std::uint64_t generation, std::uint8_t* buffer, std::size_t length,
                ReadMoment& moment, int& result);
  const FakeStep& takeStep();
  int playSimulated(Clock::time_point now, std::uint8_t* buffer, std::size_t length);
  int copyOut(const std::vector<std::uint8_t>& report, std::uint8_t* buffer, std::size_t length);
  // Holds a stalled write; false when it outlasted `deadline` or the handle died.
  bool waitOutStall(Lock& guard, std::uint64_t generation, Clock::time_point deadline);

  std::shared_ptr<const FakeBoxModel> model_;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  // The steps still to play: the script's from `replayed_` on, then the
  // pushed ones.
  std::vector<FakeStep> script_;  // kept for "loop"
  std::size_t replayed_ = 0;
  std::deque<FakeStep> steps_;
  FakeStep taken_{FakeStep::Timeout, {}, 0};  // the pushed step being played
  bool simulating_ = true;
  bool present_ = true;
  Clock::time_point replugAt_{};
  Clock::time_point waitUntil_{};  // the epoch: no wait (one that has passed is cleared)
  Clock::time_point nextSimulatedAt_{};
  std::uint64_t generation_ = 1;
  std::uint64_t simulatedCount_ = 0;
  std::uint64_t readsServed_ = 0;
  int failWrites_ = 0;
  std::chrono::milliseconds stallNextWrite_{0};
  std::vector<std::vector<std::uint8_t>> written_;
  std::string writeLogPath_;
};

}  // namespace platform::hid
