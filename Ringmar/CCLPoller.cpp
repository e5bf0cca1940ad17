#include "Ringmar/CCLPoller.h"

#include "Ringmar/NeedleScale.h"

namespace ringmar {

CCLPoller::CCLPoller(CCLChannel& channel) : m_channel(channel) {}

CCLPoller::~CCLPoller() { Stop(); }

void CCLPoller::Start(std::function<void()> changed) {
  Stop();
  m_stopRequested.store(false);
  m_bRunning.store(true);
  m_thread = std::thread([this, changed = std::move(changed)] {
    bool first = true;
    double told = 0.0;
    while (m_bRunning.load()) {
      PollOnce();
      // A still needle costs the window nothing: only a new value is told.
      const double value = m_needleValue.load();
      if (changed && (first || value != told)) changed();
      first = false;
      told = value;
      std::this_thread::sleep_for(kInterval);
    }
  });
}

void CCLPoller::Stop() {
  m_bRunning.store(false);
  m_stopRequested.store(true);  // a peer holding the block's mutex does not hold us up
  if (m_thread.joinable()) m_thread.join();
}

void CCLPoller::PollOnce() {
  const double raw = m_channel.Value(&m_stopRequested);
  m_rawValue.store(raw);
  m_needleValue.store(ringmar::NeedleValue(raw, m_zero.load(), m_gain.load()));
}

}  // namespace ringmar
