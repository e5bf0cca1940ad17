#pragma once
// Texts of instants and elapsed times as the graph shows them.

#include <cstdint>
#include <string>

#include "KRReport/data/ValueKind.h"

namespace krreport {

// A FILETIME in the computer's local time, formatted with strftime.
std::string FormatLocalTime(FileTime64 time, const char* format);
// An elapsed count of 100-ns ticks in a time unit (0 seconds, 1 minutes,
// 2 hours, 3 days): "%.0f sec.", "%.2f min.", "%.3f hours", "%.4f days";
// any other unit in minutes.
std::string FormatElapsed(std::int64_t ticks, int timeUnit);

}  // namespace krreport
