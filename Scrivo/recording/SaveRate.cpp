/*
 * Converts between save intervals, rates and ticks, passing values through the same limits.
 */
#include "Scrivo/recording/SaveRate.h"

#include <algorithm>
#include <cmath>

namespace scrivo {

double SaneSaveInterval(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return kDefaultSaveInterval;
  return std::clamp(seconds, kShortestSaveInterval, kLongestSaveInterval);
}

std::optional<double> SaveIntervalOfRate(double perSecond) {
  if (!std::isfinite(perSecond) || perSecond <= 0.0) return std::nullopt;
  // A rate of 100 gives 0.01 s and is raised to 0.02; a rate so small that the division overflows
  // to infinity ends at 3600.
  return std::clamp(1.0 / perSecond, kShortestSaveInterval, kLongestSaveInterval);
}

double SaveRateOf(double interval) { return 1.0 / SaneSaveInterval(interval); }

std::uint64_t SaveIntervalTicks(double interval) {
  return static_cast<std::uint64_t>(SaneSaveInterval(interval) * 10000000.0);
}

}  // namespace scrivo
