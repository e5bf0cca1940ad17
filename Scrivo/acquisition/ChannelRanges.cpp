#include "Scrivo/acquisition/ChannelRanges.h"

#include "Scrivo/acquisition/AnalogRange.h"

namespace scrivo {

ChannelRanges::ChannelRanges() { m_dFactor.fill(RangeFactor(0)); }

bool ChannelRanges::Store(int channel, std::uint32_t range, bool recomputeFactor) {
  if (channel < 0 || channel >= 4 || range >= static_cast<std::uint32_t>(kRangeCount)) return false;
  std::lock_guard<std::mutex> guard(m_lock);
  m_nRange[channel] = range;
  if (recomputeFactor) m_dFactor[channel] = RangeFactor(range);
  return true;
}

std::uint32_t ChannelRanges::TakeForWriting(int channel) {
  std::lock_guard<std::mutex> guard(m_lock);
  const std::uint32_t range = m_nRange[channel];
  m_dFactor[channel] = RangeFactor(range);
  return range;
}

std::array<std::uint32_t, 4> ChannelRanges::Ranges() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_nRange;
}

std::array<double, 4> ChannelRanges::Factors() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_dFactor;
}

void ChannelRanges::Read(std::array<std::uint32_t, 4>& ranges, std::array<double, 4>& factors) const {
  std::lock_guard<std::mutex> guard(m_lock);
  ranges = m_nRange;
  factors = m_dFactor;
}

}  // namespace scrivo
