// The scale routines on every worked example: steps of 1, 2 or 5 x 10^k,
// limits on multiples of the step, fixed or bounded division counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "KRReport/scale/AxisScale.h"

namespace krreport {
namespace {

// Runs the scale routines over one table of inputs and compares all four resulting values. Small
// adapters give routines with differing parameter orders one signature that edits a Scale in
// place, so a row needs only a name, an adapter, the values before and the values wanted. The loop
// at the end runs the adapter on a copy of the input and hands the result to the comparison.
// Fields a routine leaves alone pass through from the input, so a row also pins what must not
// change.
struct Scale {
  double min;
  double max;
  std::int32_t count;
  double step;
};

// The fields of `in` are arguments as well as limits: a fixed-count row reads its count from
// there, a snapping row its step.
struct Case {
  const char* name;
  std::function<void(Scale&)> run;
  Scale in;
  Scale out;
};

// EXPECT rather than ASSERT lets all four values be reported for a failing row, and the trace adds
// the row's name.
void expectScale(const char* name, const Scale& got, const Scale& want) {
  SCOPED_TRACE(name);
  EXPECT_DOUBLE_EQ(got.min, want.min);
  EXPECT_DOUBLE_EQ(got.max, want.max);
  EXPECT_EQ(got.count, want.count);
  EXPECT_DOUBLE_EQ(got.step, want.step);
}

// n is taken from Scale::count for the fixed-count routines.
auto fixed = [](Scale& s) { AutoScaleFixed(s.min, s.max, s.count, s.step); };
// Unlike `fixed`, this does not accept a top equal to the maximum: 0..500 in 10 gives 0..1000 by
// 100 instead of 0..500 by 50.
auto fixedAbove = [](Scale& s) { AutoScaleFixedAbove(s.min, s.max, s.count, s.step); };
// The count goes in as a bound and comes out as the number used: 0..1234 with 10 becomes 7
// divisions of 200, since steps of 100 would need 13.
auto maxDivs = [](Scale& s) { AutoScaleMaxDivisions(s.min, s.max, s.count, s.step); };
// The count is a result here: -13..377 by 50 widens to -50..400, which is 450 / 50 = 9 divisions.
auto snapRange = [](Scale& s) { SnapRangeToStep(s.count, s.step, s.min, s.max); };
// Count and step are both given, so the top follows from the snapped bottom and may fall below the
// old one: -75 + 4 x 25 = 25.
auto snapMin = [](Scale& s) { SnapMinFixedCount(s.count, s.step, s.min, s.max); };
// Both arguments are captured by value because the returned closure outlives this call. `n` is
// separate from Scale::count, which carries the count held so far.
auto calc = [](std::uint32_t flags, std::int32_t n) {
  return [flags, n](Scale& s) { CalcAxisScale(flags, n, s.min, s.max, s.count, s.step); };
};

// In the row -3.2..47 in 10, a step of 5 from -5 would reach only 45, so the next step, 10, is
// taken from -10 and ends at 90.
TEST(AxisScale, WorkedExamples) {
  const Case cases[] = {
      // Fixed count: the lowest top wins.
      {"fixed 0..1234/10", fixed, {0, 1234, 10, 0}, {0, 2000, 10, 200}},
      {"fixed 0..500/10 keeps the top", fixed, {0, 500, 10, 0}, {0, 500, 10, 50}},
      {"fixed above 0..500/10", fixedAbove, {0, 500, 10, 0}, {0, 1000, 10, 100}},
      {"fixed 4..9/1 lands below max", fixed, {4, 9, 1, 0}, {0, 5, 1, 5}},
      {"fixed -3.2..47/10", fixed, {-3.2, 47, 10, 0}, {-10, 90, 10, 10}},
      {"fixed -250..1730/8", fixed, {-250, 1730, 8, 0}, {-500, 3500, 8, 500}},
      {"fixed above -250..1730/8", fixedAbove, {-250, 1730, 8, 0}, {-500, 3500, 8, 500}},
      {"fixed 0..7.3/10", fixed, {0, 7.3, 10, 0}, {0, 10, 10, 1}},
      {"fixed empty range", fixed, {5, 5, 10, 3}, {5, 5, 10, 3}},
      // At most n divisions.
      {"max 0..1234/10", maxDivs, {0, 1234, 10, 0}, {0, 1400, 7, 200}},
      {"max -3.2..47/10", maxDivs, {-3.2, 47, 10, 0}, {-10, 50, 6, 10}},
      {"max -250..1730/8", maxDivs, {-250, 1730, 8, 0}, {-500, 2000, 5, 500}},
      {"max 0..7.3/10", maxDivs, {0, 7.3, 10, 0}, {0, 8, 8, 1}},
      {"max empty range", maxDivs, {3, 3, 10, 7}, {3, 3, 1, 1}},
      {"max one division", maxDivs, {2, 9, 1, 0}, {2, 9, 1, 7}},
      // Time axis in seconds since 1601: quotients past 2^31.
      {"max 64-bit quotients",
       maxDivs,
       {13000000000.0, 13000000006.0, 10, 0},
       {13000000000.0, 13000000006.0, 6, 1}},
      // Snapping to a given step.
      {"snap 0..1234 by 50", snapRange, {0, 1234, 0, 50}, {0, 1250, 25, 50}},
      {"snap -13..377 by 50", snapRange, {-13, 377, 0, 50}, {-50, 400, 9, 50}},
      {"snap -60..140 by 25", snapRange, {-60, 140, 0, 25}, {-75, 150, 9, 25}},
      {"snap step 0", snapRange, {-13, 377, 4, 0}, {-13, 377, 4, 0}},
      {"snap min -13 by 50, 9", snapMin, {-13, 377, 9, 50}, {-50, 400, 9, 50}},
      {"snap min -60 by 25, 4", snapMin, {-60, 140, 4, 25}, {-75, 25, 4, 25}},
      {"snap min step 0", snapMin, {-13, 377, 9, 0}, {-13, 377, 9, 0}},
      // The driver.
      {"calc 0..130 step 20 kept, ends snapped", calc(1, 10), {0, 130, 5, 20}, {0, 140, 7, 20}},
      {"calc 0..130 step 20 kept, top stays", calc(0, 10), {0, 130, 5, 20}, {30, 130, 5, 20}},
      {"calc 0..130 step 20 kept, bottom stays", calc(4, 10), {0, 130, 5, 20}, {0, 100, 5, 20}},
      {"calc 0..130 new step, at most 5", calc(3, 5), {0, 130, 5, 20}, {0, 150, 3, 50}},
      {"calc 0..130 new step, 5 fixed", calc(2, 10), {0, 130, 5, 20}, {0, 250, 5, 50}},
      {"calc -250..1730 max 8", calc(1, 8), {-250, 1730, 0, 0}, {-500, 2000, 5, 500}},
      {"calc empty range", calc(1, 10), {4, 4, 3, 1}, {4, 4, 10, 250}},
      {"calc one division", calc(1, 1), {0, 8, 6, 2}, {0, 8, 1, 8}},
      {"calc fixed, no candidate keeps step", calc(2, 10), {0, 1e12, 1, 7}, {0, 7, 1, 7}},
      // Without a step to keep the limits stay (no division by zero).
      {"calc fixed, no candidate, no step", calc(2, 10), {0, 2e9, 1, 0}, {0, 2e9, 1, 0}},
  };
  for (const Case& c : cases) {
    // The routines write through references, while the row is const and its input must stay
    // intact.
    Scale s = c.in;
    c.run(s);
    expectScale(c.name, s, c.out);
  }
}

}  // namespace
}  // namespace krreport
