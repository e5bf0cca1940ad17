/*
 * Copies the whole raw record into m_record, then picks one analog entry from it, so a skipped
 * copy leaves the previous volts in place. A channel number is checked before it is stored, which
 * keeps the index within 0 to 3.
 */
#include "Ringmar/CCLChannel.h"

namespace ringmar {

CCLChannel::CCLChannel(int channel) : m_nChannel(IsValidChannel(channel) ? channel : kDefaultChannel) {}

bool CCLChannel::Open() { return m_data.Create(); }

void CCLChannel::Close() { m_data.Close(); }

bool CCLChannel::SetChannel(int channel) {
  if (!IsValidChannel(channel)) return false;
  m_nChannel.store(channel);
  return true;
}

double CCLChannel::Value(const std::atomic<bool>* stopRequested) {
  m_data.Read(m_record, stopRequested);
  return static_cast<double>(m_record.analog[m_nChannel.load() - 1]);
}

}  // namespace ringmar
