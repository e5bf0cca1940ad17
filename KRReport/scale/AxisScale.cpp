/*
 * Turns a raw value range into axis limits and a step of 1, 2 or 5 times a power of ten. The
 * automatic choices try one CandidateStep per multiplier: searchFixedStep keeps the lowest top for
 * a fixed count, maxDivisionsSearch the most divisions within a maximum. CalcAxisScale picks
 * between these searches and a step the caller already has. Results go back through reference
 * parameters, some of which are inputs too.
 */
#include "KRReport/scale/AxisScale.h"

#include <cmath>

namespace krreport {

namespace {

constexpr double kMultipliers[] = {1.0, 2.0, 5.0};
constexpr double kNoTop = 999999999.0;

// Quotient truncated toward zero, then moved one toward minus infinity when a
// fraction remains below zero.
std::int64_t floorQuotient(double value, double step) {
  const double q = value / step;
  auto n = static_cast<std::int64_t>(q);
  if (static_cast<double>(n) > q) --n;
  return n;
}

std::int64_t ceilQuotient(double value, double step) {
  const double q = value / step;
  auto n = static_cast<std::int64_t>(q);
  if (static_cast<double>(n) < q) ++n;
  return n;
}

// The fixed-count search: the step whose top is lowest (and, when `above`,
// strictly over max). Leaves step alone when no candidate qualifies.
void searchFixedStep(double min, double max, std::int32_t n, double& step, bool above) {
  double best = kNoTop;
  const double raw = (max - min) / n;
  for (double m : kMultipliers) {
    const double c = CandidateStep(raw, m);
    // For 9 to 59 in 10 divisions raw is 5 and the candidates are 10, 20 and 5, with tops 100, 200
    // and 55. Step 5 wins although 55 is below 59; with `above` it is skipped and step 10 wins.
    const double top = std::floor(min / c) * c + n * c;
    if (above && !(top > max)) continue;
    if (best - max > top - max) {
      step = c;
      best = top;
    }
  }
}

void fixedScale(double& min, double& max, std::int32_t n, double& step, bool above) {
  if (min >= max) return;
  // Zero marks that no candidate was found; the limits then stay as they were.
  step = 0.0;
  searchFixedStep(min, max, n, step, above);
  if (step == 0.0) return;
  min = std::floor(min / step) * step;
  max = min + n * step;
}

// AutoScaleMaxDivisions from its search on (min < max, n >= 2).
void maxDivisionsSearch(double& min, double& max, std::int32_t n, std::int32_t& count, double& step) {
  step = 0.0;
  count = 0;
  const double raw = (max - min) / n;
  for (double m : kMultipliers) {
    const double c = CandidateStep(raw, m);
    // Divisions once both ends are snapped outward, which can exceed n: 9 to 59 with n 10 needs 11
    // steps of 5, so 5 is refused and 10, with 6 divisions, is kept.
    const std::int64_t k =
        static_cast<std::int64_t>(std::ceil(max / c)) - static_cast<std::int64_t>(std::floor(min / c));
    if (k >= count && k <= n && (k > count || step > c)) {
      count = static_cast<std::int32_t>(k);
      step = c;
    }
  }
  if (step == 0.0) return;  // not reached for a finite range: 5 x 10^k always fits
  max = std::ceil(max / step) * step;
  min = std::floor(min / step) * step;
}

}  // namespace

// For raw 3.7, multiplier 5 gives 5 because log10(0.74) rounds up to 0; multipliers 1 and 2 give
// 10 and 20. The logarithm needs raw above zero.
double CandidateStep(double raw, double multiplier) {
  return std::pow(10.0, std::ceil(std::log10(raw / multiplier))) * multiplier;
}

void AutoScaleFixed(double& min, double& max, std::int32_t n, double& step) {
  fixedScale(min, max, n, step, false);
}

void AutoScaleFixedAbove(double& min, double& max, std::int32_t n, double& step) {
  fixedScale(min, max, n, step, true);
}

void SnapRangeToStep(std::int32_t& count, double& step, double& min, double& max) {
  if (step == 0.0) return;
  min = static_cast<double>(floorQuotient(min, step)) * step;
  max = static_cast<double>(ceilQuotient(max, step)) * step;
  count = static_cast<std::int32_t>((max - min) / step);
}

void SnapMinFixedCount(std::int32_t n, double& step, double& min, double& max) {
  if (step == 0.0) return;
  min = static_cast<double>(floorQuotient(min, step)) * step;
  max = min + n * step;
}

void AutoScaleMaxDivisions(double& min, double& max, std::int32_t& count, double& step) {
  const std::int32_t n = count;
  // Tested before the count, so that an empty or reversed range gets step 1 and not a zero or
  // negative one.
  if (min >= max) {
    count = 1;
    step = 1.0;
    return;
  }
  if (n < 2) {
    count = 1;
    step = max - min;
    return;
  }
  maxDivisionsSearch(min, max, n, count, step);
}

void CalcAxisScale(std::uint32_t flags, std::int32_t n, double& min, double& max, std::int32_t& count,
                   double& step) {
  if (n < 2) {
    count = n;
    step = (max - min) / n;
    return;
  }
  if (min >= max) {
    count = n;
    step = 250.0;
    return;
  }
  const bool snapEnds = (flags & kScaleMaxDivisions) != 0;
  // Unless both ends snap, a kept step works with the count passed in, not n: 0 to 100 with count
  // 5 and step 10 becomes 50 to 100, or 0 to 50 with kScaleKeepBottom.
  if ((flags & kScaleNewStep) == 0 && step > 0.0) {
    if (snapEnds) {
      min = std::floor(min / step) * step;
      max = std::ceil(max / step) * step;
      count = static_cast<std::int32_t>((max - min) / step);
    } else if ((flags & kScaleKeepBottom) != 0) {
      max = min + count * step;
    } else {
      min = max - count * step;
    }
    return;
  }
  if (snapEnds) {
    maxDivisionsSearch(min, max, n, count, step);
    return;
  }
  // Step is not cleared first, unlike in fixedScale: a given step survives when no candidate
  // qualifies, and the limits are then snapped to it.
  searchFixedStep(min, max, count, step, false);
  if (step <= 0.0) return;  // no nice step and none given: the limits stay
  min = std::floor(min / step) * step;
  max = min + count * step;
}

}  // namespace krreport
