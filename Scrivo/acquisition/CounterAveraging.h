#pragma once
// The moving average of the four counter rates: each counter report's count
// divided by the counter period, averaged over a ring as long as the
// channel's averaging time holds periods. The ring sum is updated step by
// step. Owned by the acquisition thread; the times come from the user
// interface through SetAveragingTimes (applied at the next report).

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace scrivo {

class CounterAveraging {
 public:
  // The box reports counts per period of 0.050176 s; the constant is one unit
  // in the last place above the nearest double, as the box's firmware has it.
  static constexpr double kCounterPeriod = 0.050176000000000005;
  static constexpr double kMaxAveragingTime = 3600.0;

  CounterAveraging();

  // NaN is refused (the previous time stays); times are clamped to at most an hour.
  void SetAveragingTimes(const std::array<double, 4>& seconds);
  std::array<double, 4> AveragingTimes() const;

  // One counter report: returns the averaged rates.
  std::array<double, 4> Step(const std::array<std::uint32_t, 4>& counts);

  static int RingLength(double seconds);

 private:
  mutable std::mutex m_lock;  // guards the times
  std::array<double, 4> m_dAveragingTime;
  std::atomic<bool> m_bRebuild{true};  // set after the times changed: a report looks without the lock

  std::array<double, 4> m_dSum{};
  std::array<double, 4> m_dLength{};  // of the rings, as the rates divide by it
  std::array<int, 4> m_nIndex{};
  std::array<std::vector<double>, 4> m_ring;
};

}  // namespace scrivo
