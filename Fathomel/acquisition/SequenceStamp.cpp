/*
 * Advances a counter's stamp by sequence steps, ignoring the system time after the first read.
 */
#include "Fathomel/acquisition/SequenceStamp.h"

namespace fathomel {

platform::FileTime SequenceStamp::Next(std::uint8_t sequence, platform::FileTime systemTime) {
  std::uint32_t difference = 0;
  if (m_bFirst) {
    m_stamp = systemTime;
    m_bFirst = false;
  } else {
    // The 8-bit cast handles wrap-around: 254 to 3 gives 5 steps, or 1.25 ms.
    difference = static_cast<std::uint8_t>(sequence - m_nLastSequence);
  }
  m_nLastSequence = sequence;
  m_stamp += difference * kUnitsPerStep;
  return m_stamp;
}

}  // namespace fathomel
