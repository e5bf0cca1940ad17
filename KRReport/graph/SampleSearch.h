#pragma once
// Binary searches on a data set's sample times (samples are in time order).

#include "KRReport/data/CKorvaneData.h"

namespace krreport {

// The first index in from..to whose time is not before t; to + 1 when none.
int FirstSampleFrom(const CKorvaneData& set, FileTime64 t, int from, int to);
// The first index in from..to whose time is after t; to + 1 when none.
int FirstSampleAfter(const CKorvaneData& set, FileTime64 t, int from, int to);

}  // namespace krreport
