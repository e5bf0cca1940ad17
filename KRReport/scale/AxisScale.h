#pragma once
// The graph's scale choices: steps of 1, 2 or 5 times a power of ten, limits
// on whole multiples of the step, a fixed division count or one kept below a
// maximum. The vertical scales, the time axis and the scale dialogs share them.
//
// Quotients by the step are whole numbers of 64 bits: a time axis in seconds
// since 1601 counts past 2^31 steps.

#include <cstdint>

namespace krreport {

// The smallest m x 10^k not below `raw`.
double CandidateStep(double raw, double multiplier);

// Exactly n divisions with the nice step of the lowest top (which may lie
// below max); min and max move onto the step. Nothing when min >= max.
void AutoScaleFixed(double& min, double& max, std::int32_t n, double& step);
// As AutoScaleFixed, counting only tops strictly above max.
void AutoScaleFixedAbove(double& min, double& max, std::int32_t n, double& step);
// Given the step: min down, max up to multiples; count follows. Step 0: nothing.
void SnapRangeToStep(std::int32_t& count, double& step, double& min, double& max);
// Given the step: min down to a multiple, max = min + n x step. Step 0: nothing.
void SnapMinFixedCount(std::int32_t n, double& step, double& min, double& max);
// The nice step giving the most divisions not above count (in: the maximum).
void AutoScaleMaxDivisions(double& min, double& max, std::int32_t& count, double& step);

// CalcAxisScale flags.
enum : std::uint32_t {
  kScaleMaxDivisions = 1,  // snap both ends (else keep the division count)
  kScaleNewStep = 2,       // choose the step anew even when one is given
  kScaleKeepBottom = 4,    // a kept step and count grow from the bottom
};
void CalcAxisScale(std::uint32_t flags, std::int32_t n, double& min, double& max, std::int32_t& count,
                   double& step);

}  // namespace krreport
