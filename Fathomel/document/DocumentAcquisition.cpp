// The acquisition thread of the document: reads the counters, stamps them
// from the box's sequence numbers, feeds the channels and publishes the
// depth block. Paced by the box's reports (or the simulated reads).
#include "Fathomel/document/CKorvaneDoc.h"
#include "shared/blocks/OSharedDepth.h"

namespace fathomel {

void CKorvaneDoc::AcquisitionThread() {
  korvane::OSharedDepth depthBlock;
  depthBlock.Create();
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_aryHold = {0, 0};
  }
  std::array<SequenceStamp, 2> stamps;
  std::uint32_t connection = m_encoder.Connection();
  while (m_bAcquisitionRunning) {
    if (m_encoder.HasPendingCommand()) m_encoder.SendPendingCommand();
    if (m_encoder.Connection() != connection) {
      // The box went away: when it is back, stamps start from the system
      // time again and the channels take its counts without a jump check.
      connection = m_encoder.Connection();
      for (SequenceStamp& stamp : stamps) stamp.Restart();
      std::lock_guard<std::recursive_mutex> guard(m_lock);
      m_primary.Resync();
      m_secondary.Resync();
    }
    const bool primaryRead = ReadCounter(0, kPrimaryUsage, stamps[0]);
    bool secondaryRead = false;
    if (UsesSecondaryEncoder()) {
      secondaryRead = ReadCounter(1, kSecondaryUsage, stamps[1]);
    } else {
      std::lock_guard<std::recursive_mutex> guard(m_lock);
      if (m_aryHold[0] == 0) {
        m_secondary.SetFromPrimary(m_primary.m_dDepth + m_session.m_dSecondaryOffset, m_primary.m_dSpeed);
      }
    }
    AfterCycle(primaryRead || secondaryRead, primaryRead, depthBlock, stamps[0].Stamp());
  }
  depthBlock.Close();
}

bool CKorvaneDoc::ReadCounter(int channel, std::uint16_t usage, SequenceStamp& stamp) {
  std::uint32_t value = 0;
  std::uint8_t sequence = 0;
  if (!m_encoder.ReadChannel(usage, value, &sequence)) return false;
  const platform::FileTime time = stamp.Next(sequence, platform::clock().systemTimeAsFileTime());
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  (channel == 0 ? m_primary : m_secondary).AddSample(value, time, m_aryHold[channel]);
  return true;
}

void CKorvaneDoc::AfterCycle(bool anyRead, bool primaryRead, korvane::OSharedDepth& depthBlock,
                             platform::FileTime primaryStamp) {
  SharedDepthValues values;
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_bNewSample = anyRead;
    for (std::uint32_t& hold : m_aryHold) {
      if (hold != 0) --hold;
    }
    if (primaryRead) {
      m_tvd.Update(m_primary.m_dDepth);
      const double margin = 0.1 * m_dTrackSpan;
      if (m_primary.m_dDepth - m_dToolTop < m_dTrackTop + margin ||
          m_primary.m_dDepth + m_dToolBottom > m_dTrackBottom - margin) {
        RecentreTrack();
      }
    }
    values = {m_primary.m_dDepth, m_secondary.m_dDepth, m_primary.m_dSpeed, m_secondary.m_dSpeed};
  }
  if (anyRead) {
    depthBlock.Write(values.primaryDepth, values.secondaryDepth, values.primarySpeed, values.secondarySpeed,
                     primaryStamp);
  }
}

void CKorvaneDoc::RecentreTrack() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_dTrackTop = m_primary.m_dDepth - m_dTrackSpan / 2;
  m_dTrackBottom = m_dTrackTop + m_dTrackSpan;
}

}  // namespace fathomel
