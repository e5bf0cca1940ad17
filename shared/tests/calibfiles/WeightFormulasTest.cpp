#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shared/calibration/WeightFormulas.h"

namespace korvane {
namespace {

// A gain that is no finite number is refused by FiniteGain (the logger keeps
// its previous transducer) and published as zero by LinearGain.
TEST(WeightFormulas, GainsThatAreNoFiniteNumber) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double numerator, fullScale, zero;
  };
  for (const Case c : {Case{10000, 2.5, 2.5}, Case{0, 1, 1}, Case{1e300, 1e-10, 0}, Case{kNaN, 5, 0}}) {
    EXPECT_FALSE(FiniteGain(c.numerator, c.fullScale, c.zero).has_value())
        << c.numerator << " " << c.fullScale;
    EXPECT_EQ(LinearGain(c.numerator, c.fullScale, c.zero), 0.0);
  }
  EXPECT_EQ(FiniteGain(10000, 5, 1).value(), 2500.0);
  EXPECT_EQ(FiniteGain(0, 5, 1).value(), 0.0);
  EXPECT_EQ(LinearGain(10000, 5, 1), 2500.0);
}

}  // namespace
}  // namespace korvane
