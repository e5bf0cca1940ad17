#pragma once
// The weight thread: every 100 ms it reads the weight device, hands the value
// to the gauge window (the latest weight under the value lock) and publishes
// {value, stamp} in the weight block of the program's instance. The first
// sample is stamped with the system time; later ones with that time plus the
// monotonic time elapsed since, so a clock change never sends stamps back.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "shared/blocks/OSharedWeight.h"

namespace heftor {

class OWeightDevice;

// What the window and the thread share: the latest weight (lbf). The value
// lock is the atomic itself: one store by the thread, one load per tick.
class LatestWeight {
 public:
  void Store(double value) { m_dWeight.store(value); }
  double Load() const { return m_dWeight.load(); }

 private:
  std::atomic<double> m_dWeight{0.0};
};

class WeightThread {
 public:
  // `instance` is the program's; instances above 1 publish in "KR_SharedWeight<n>".
  WeightThread(OWeightDevice& device, LatestWeight& latest, int instance);
  ~WeightThread();
  WeightThread(const WeightThread&) = delete;
  WeightThread& operator=(const WeightThread&) = delete;

  // StartWeightThread: opens the block and runs the loop until Stop.
  void Start();
  // StopWeightThread: stops the loop and waits for the thread.
  void Stop();
  bool IsRunning() const { return m_thread.joinable(); }

  // One pass without the pause: read, hand over, publish. False when the
  // device gave nothing to publish.
  bool Step();
  // Opens the weight block (the thread does it when it starts).
  bool OpenBlock();
  void CloseBlock() { m_block.Close(); }

 private:
  void WeightThreadProc();
  std::uint64_t Stamp();

  OWeightDevice& m_device;
  LatestWeight& m_latest;
  korvane::OSharedWeight m_block;
  std::atomic<bool> m_bStopRequested{false};  // also skips a block copy a stopped peer holds up
  bool m_bStamped = false;
  std::uint64_t m_firstStamp = 0;
  std::chrono::steady_clock::time_point m_firstTick;
  std::thread m_thread;
};

}  // namespace heftor
