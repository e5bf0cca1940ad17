#pragma once
// Polls the collar-locator channel every 10 ms on a thread of its own and
// keeps the needle value for the window, which it tells of each new value
// through `changed`.
// Zero and gain are set from the user interface while the thread runs.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "Ringmar/CCLChannel.h"

namespace ringmar {

class CCLPoller {
 public:
  static constexpr std::chrono::milliseconds kInterval{10};

  explicit CCLPoller(CCLChannel& channel);
  ~CCLPoller();
  CCLPoller(const CCLPoller&) = delete;
  CCLPoller& operator=(const CCLPoller&) = delete;

  // `changed` runs on the polling thread after the first read and after
  // every read that changed the needle value.
  void Start(std::function<void()> changed);
  // Clears the run flag and joins the thread.
  void Stop();
  // One read, as the thread does it.
  void PollOnce();

  void SetZero(double zero) { m_zero.store(zero); }
  void SetGain(double gain) { m_gain.store(gain); }
  double Zero() const { return m_zero.load(); }
  double Gain() const { return m_gain.load(); }
  double RawValue() const { return m_rawValue.load(); }
  double NeedleValue() const { return m_needleValue.load(); }
  // The zero becomes the last raw value.
  void ZeroAtCurrent() { m_zero.store(m_rawValue.load()); }

 private:
  CCLChannel& m_channel;
  std::atomic<double> m_zero{0.0};
  std::atomic<double> m_gain{1.0};
  std::atomic<double> m_rawValue{0.0};
  std::atomic<double> m_needleValue{0.0};
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_stopRequested{false};
  std::thread m_thread;
};

}  // namespace ringmar
