/*
 * Smooths counter rates with one ring and one running sum per channel. SetAveragingTimes stores
 * the times under the lock and raises a flag; the next Step sees it, rebuilds the rings and then
 * handles its counts, so the rings are touched by the stepping thread alone.
 */
#include "Scrivo/acquisition/CounterAveraging.h"

#include <algorithm>
#include <cmath>

namespace scrivo {

CounterAveraging::CounterAveraging() { m_dAveragingTime.fill(1.0); }

void CounterAveraging::SetAveragingTimes(const std::array<double, 4>& seconds) {
  std::lock_guard<std::mutex> guard(m_lock);
  for (std::size_t i = 0; i < 4; ++i) {
    if (std::isnan(seconds[i])) continue;
    m_dAveragingTime[i] = std::min(seconds[i], kMaxAveragingTime);
  }
  m_bRebuild.store(true, std::memory_order_release);
}

std::array<double, 4> CounterAveraging::AveragingTimes() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_dAveragingTime;
}

// An averaging time of 1.0 s holds 19.93 periods and gets 19 slots.
int CounterAveraging::RingLength(double seconds) {
  double periods = std::trunc(seconds / kCounterPeriod);
  // Written as a negation so that NaN, too, gives one slot, which means no averaging; negative and
  // very short times end here as well.
  if (!(periods >= 1.0)) return 1;
  return static_cast<int>(std::min(periods, kMaxAveragingTime / kCounterPeriod + 1));
}

std::array<double, 4> CounterAveraging::Step(const std::array<std::uint32_t, 4>& counts) {
  if (m_bRebuild.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> guard(m_lock);
    // All four rings restart from zero, even when one time changed. The sum is divided by the full
    // length from the start, so with 19 slots a steady rate shows as 1/19 at the first report and
    // in full at the 19th.
    if (m_bRebuild.exchange(false)) {
      for (std::size_t i = 0; i < 4; ++i) {
        m_ring[i].assign(static_cast<std::size_t>(RingLength(m_dAveragingTime[i])), 0.0);
        m_dLength[i] = static_cast<double>(m_ring[i].size());
        m_nIndex[i] = 0;
        m_dSum[i] = 0.0;
      }
    }
  }
  // The four channels side by side, each step for all four before the next,
  // so the channels' divisions overlap instead of waiting on one another.
  std::array<double, 4> r;
  std::array<double, 4> oldest;
  std::array<double, 4> rates;
  for (std::size_t i = 0; i < 4; ++i) r[i] = static_cast<double>(counts[i]) / kCounterPeriod;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < 4; ++i) oldest[i] = m_ring[i][static_cast<std::size_t>(m_nIndex[i])];
  // The slot at the index still holds the oldest rate here; it is overwritten below, after it has
  // left the sum.
  for (std::size_t i = 0; i < 4; ++i) m_dSum[i] = m_dSum[i] - oldest[i] + r[i];
  for (std::size_t i = 0; i < 4; ++i) rates[i] = m_dSum[i] / m_dLength[i];
  for (std::size_t i = 0; i < 4; ++i) {
    std::vector<double>& ring = m_ring[i];
    auto index = static_cast<std::size_t>(m_nIndex[i]);
    ring[index] = r[i];
    m_nIndex[i] = index + 1 == ring.size() ? 0 : static_cast<int>(index + 1);  // no division per report
  }
  return rates;
}

}  // namespace scrivo
