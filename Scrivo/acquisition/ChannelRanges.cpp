/*
 * Keeps the range indexes and conversion factors as one block, so that a reader sees both from the
 * same moment. Changes load the block, edit it and store it whole under the write lock, or two
 * writers could lose each other's channel.
 */
#include "Scrivo/acquisition/ChannelRanges.h"

#include "Scrivo/acquisition/AnalogRange.h"

namespace scrivo {

ChannelRanges::ChannelRanges() {
  Settings initial;
  // The ranges start at index 0, and the factors must match them.
  initial.factors.fill(RangeFactor(0));
  m_settings.store(initial);
}

bool ChannelRanges::Store(int channel, std::uint32_t range, bool recomputeFactor) {
  if (channel < 0 || channel >= 4 || range >= static_cast<std::uint32_t>(kRangeCount)) return false;
  std::lock_guard<std::mutex> guard(m_writeLock);
  Settings settings = m_settings.load();
  settings.ranges[channel] = range;
  // Otherwise the factor stays that of the earlier range until TakeForWriting or a later
  // recomputing Store.
  if (recomputeFactor) settings.factors[channel] = RangeFactor(range);
  m_settings.store(settings);
  return true;
}

std::uint32_t ChannelRanges::TakeForWriting(int channel) {
  std::lock_guard<std::mutex> guard(m_writeLock);
  Settings settings = m_settings.load();
  const std::uint32_t range = settings.ranges[channel];
  settings.factors[channel] = RangeFactor(range);
  m_settings.store(settings);
  return range;
}

std::array<std::uint32_t, 4> ChannelRanges::Ranges() const { return m_settings.load().ranges; }

std::array<double, 4> ChannelRanges::Factors() const { return m_settings.load().factors; }

}  // namespace scrivo
