/*
 * Finds a time's place by halving an index range; the search for a later sample asks the other one
 * for t + 1.
 */
#include "KRReport/graph/SampleSearch.h"

namespace krreport {

int FirstSampleFrom(const CKorvaneData& set, FileTime64 t, int from, int to) {
  int lo = from, hi = to + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (set.GetSampleTime(mid) < t)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

int FirstSampleAfter(const CKorvaneData& set, FileTime64 t, int from, int to) {
  // The largest time has no successor: t + 1 would wrap to 0 and match the first sample.
  return t == ~FileTime64{0} ? to + 1 : FirstSampleFrom(set, t + 1, from, to);
}

}  // namespace krreport
