#pragma once
// The A/D range setting: a supervisor thread starts a writer thread, which
// opens a box link of its own and writes the four channels' ranges; the
// supervisor waits for it and replaces it when it does not succeed, at most
// kRangeWriteRetries times. One supervisor runs at a time: a Start while it
// runs makes it run once more with the ranges of that moment; a writer left
// from an earlier setting is stopped and joined before a new one starts.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Scrivo/acquisition/ChannelRanges.h"
#include "shared/devices/OHIDDevice.h"

namespace scrivo {

class RangeSetter {
 public:
  using EventLog = korvane::OHIDDevice::EventLog;
  static constexpr int kRangeWriteRetries = 5;

  // `writeWait`: how long the supervisor waits for a writer before it starts another.
  RangeSetter(ChannelRanges& ranges, EventLog eventLog, platform::hid::Backend* backend,
              std::chrono::milliseconds writeWait);
  ~RangeSetter();
  RangeSetter(const RangeSetter&) = delete;
  RangeSetter& operator=(const RangeSetter&) = delete;

  // Writes the ranges as they are now to the box (on the supervisor thread).
  void Start();
  bool Running() const;
  bool RangesWritten() const { return m_bRangesWritten.load(); }

  // Clears every run flag; the threads end within their bounded waits. Final.
  void RequestStop();
  // RequestStop, then joins the supervisor and the writer.
  void Stop();

 private:
  void Log(const std::string& text) const;
  bool Stopping() const { return m_bStopping.load(); }
  // Polls `done` every 10 ms for at most `limit`; false when it stayed false
  // or the setter stops.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) const;

  void Supervisor();
  void Supervise();
  void StartWriter();
  void StopWriter();
  void WriteRanges();

  ChannelRanges& m_ranges;
  EventLog m_eventLog;
  platform::hid::Backend* m_pBackend;
  std::chrono::milliseconds m_writeWait;

  // Each thread's run flag is cleared to stop it; its alive mark is set
  // before it starts and cleared by the thread itself when it ends.
  std::atomic<bool> m_bStopping{false};

  mutable std::mutex m_supervisorLock;  // guards the two flags below and the thread object
  bool m_bSupervisorAlive = false;
  bool m_bRangesRequested = false;
  std::thread m_supervisorThread;

  std::atomic<bool> m_bWriterRunning{false};
  std::atomic<bool> m_bWriterAlive{false};
  std::atomic<bool> m_bRangesWritten{true};
  std::thread m_writerThread;  // only the supervisor (and Stop after it) touches it
};

}  // namespace scrivo
