#pragma once
// The acquisition thread of the pressure program: every 100 ms one pressure
// from the device becomes the latest value (read by the display timer under
// the value lock) and is written with its time stamp into this instance's
// pressure block for the rest of the suite.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Pressure/OPressureDevice.h"
#include "platform/time/Clock.h"
#include "shared/blocks/OSharedPressure.h"

namespace baromix {

// Stamps from the system time that never go backwards: a clock set back (or
// two values within one tick) gives the previous stamp plus one unit.
class PressureStamp {
 public:
  platform::FileTime Next(platform::FileTime now);

 private:
  platform::FileTime m_last = 0;
};

class PressureAcquisition {
 public:
  static constexpr std::chrono::milliseconds kPeriod{100};

  PressureAcquisition(OPressureDevice& device, int blockInstance);
  ~PressureAcquisition();
  PressureAcquisition(const PressureAcquisition&) = delete;
  PressureAcquisition& operator=(const PressureAcquisition&) = delete;

  // Creates (or opens) the pressure block and starts the thread.
  void Start();
  // Clears the running flag, wakes the thread and joins it; the block is closed.
  void Stop();
  // One pass: a value from the device, stamped, kept and written. False when
  // the device gave none (the latest value and the block stay as they were).
  bool Acquire();

  double LatestPressure() const;
  const korvane::OSharedPressure& Block() const { return m_block; }

 private:
  void Run();

  OPressureDevice& m_device;
  korvane::OSharedPressure m_block;
  PressureStamp m_stamp;
  mutable std::mutex m_valueLock;
  double m_dLatestPressure = 0.0;
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bStopRequested{false};  // a block write waiting for its mutex gives up
  std::mutex m_wakeLock;
  std::condition_variable m_wake;
  std::thread m_thread;
};

}  // namespace baromix
