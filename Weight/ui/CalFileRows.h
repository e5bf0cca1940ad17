#pragma once
// The weight program's transducer rows (for the shared TransducerListView):
// for each kind that has transducers, a heading with the kind's name, then
// one row per transducer name.

#include <vector>

#include "shared/calibration/CalFile.h"
#include "shared/calibration/TransducerRowMap.h"

namespace heftor {

std::vector<korvane::TransducerRow> GroupRows(const korvane::CalFile& file);

}  // namespace heftor
