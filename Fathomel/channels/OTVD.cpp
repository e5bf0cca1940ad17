/*
 * Converts a measured depth to a vertical one along a table of depth pairs.
 */
#include "Fathomel/channels/OTVD.h"

#include <cstddef>

namespace fathomel {

void OTVD::Update(double measured) {
  const std::size_t n = m_aryPairs.size();
  if (n < 2) {
    m_dLastVertical = measured;
    return;
  }
  // The segment holding `measured`, or the end segment nearest to it.
  std::size_t i = 0;
  while (i + 2 < n && m_aryPairs[i + 1].m_dMeasured <= measured) ++i;
  const ODepthPair& a = m_aryPairs[i];
  const ODepthPair& b = m_aryPairs[i + 1];
  const double span = b.m_dMeasured - a.m_dMeasured;
  if (span == 0) {
    m_dLastVertical = a.m_dVertical + (measured - a.m_dMeasured);
    return;
  }
  // Pairs 100/100 and 200/180 turn 150 into 100 + 50 * 80 / 100 = 140, and 250, beyond the table,
  // into 220.
  m_dLastVertical = a.m_dVertical + (measured - a.m_dMeasured) * (b.m_dVertical - a.m_dVertical) / span;
}

}  // namespace fathomel
