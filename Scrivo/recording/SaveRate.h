#pragma once
// The save interval (seconds between recorded samples) and the rate the
// Save Rate dialog shows for it (per second). A rate or interval that is not
// a finite positive number is refused, and both are kept in a range the
// recording threads can keep: from one sample an hour to 50 a second (the
// raw thread's 20 ms pause).

#include <cstdint>
#include <optional>

namespace scrivo {

inline constexpr double kDefaultSaveInterval = 1.0;
inline constexpr double kShortestSaveInterval = 0.02;
inline constexpr double kLongestSaveInterval = 3600.0;

// The interval a stored value gives: the default for one that is not finite
// or not positive, else the value clamped to the range.
double SaneSaveInterval(double seconds);
// The interval of a rate the operator entered; nullopt (refused) when the
// rate is not finite or not positive; clamped to the range otherwise.
std::optional<double> SaveIntervalOfRate(double perSecond);
// What the Save Rate dialog shows.
double SaveRateOf(double interval);
// The interval in FILETIME units (100 ns), truncated.
std::uint64_t SaveIntervalTicks(double interval);

}  // namespace scrivo
