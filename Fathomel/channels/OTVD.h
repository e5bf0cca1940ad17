#pragma once
// The true vertical depth from a table of measured/vertical depth pairs
// (metres), expected in ascending measured depth.

#include <vector>

namespace fathomel {

struct ODepthPair {
  double m_dMeasured = 0;
  double m_dVertical = 0;
};

class OTVD {
 public:
  void SetPairs(const std::vector<ODepthPair>& pairs) { m_aryPairs = pairs; }
  // With fewer than two pairs the vertical depth is the measured one. Inside
  // the table it is interpolated linearly between the bracketing pairs;
  // outside it the nearest end pair's slope is carried on.
  void Update(double measured);

  const std::vector<ODepthPair>& Pairs() const { return m_aryPairs; }
  double m_dLastVertical = 0;

 private:
  std::vector<ODepthPair> m_aryPairs;
};

}  // namespace fathomel
