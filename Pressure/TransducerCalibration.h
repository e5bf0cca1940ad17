#pragma once
// A transducer's zero and full-scale calibration as the dialogs set it. The
// calibration file keeps a transducer's calibration in its point table (its
// settings are taken from the table on reading), so a new zero or full scale
// moves the table's end points; the settings follow.

#include "shared/calibration/CTransducer.h"

namespace baromix {

struct EndPoints {
  double zeroVolts = 0, fullScaleVolts = 0, fullScalePressure = 0;
};

// A table of fewer than two points is left for storing to make (the two
// points of the line); a longer table keeps its inner points.
void SetEndPoints(korvane::CTransducer& transducer, const EndPoints& ends);

}  // namespace baromix
