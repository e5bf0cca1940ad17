/*
 * Writes and reads the axis record in one shared field order, asking the archive for all 32 bytes
 * before reading any.
 */
#include "KRReport/curves/GRAPHAXIS_T.h"

namespace krreport {

void GRAPHAXIS_T::Write(platform::Archive& ar) const {
  ar << AxisType << LineType << Units << Color << UpperLimit << LowerLimit;
}

GRAPHAXIS_T GRAPHAXIS_T::Read(platform::Archive& ar) {
  ar.requireItems(1, kBytes);
  GRAPHAXIS_T axis;
  ar >> axis.AxisType >> axis.LineType >> axis.Units >> axis.Color >> axis.UpperLimit >> axis.LowerLimit;
  return axis;
}

}  // namespace krreport
