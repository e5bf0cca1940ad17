#pragma once
// The data sets' channel selector: a quantity, always with a channel index
// (0 the first of several like channels).

#include <cstdint>

namespace krreport {

enum ValueKind : int {
  kNoValue = 0,
  kDepth = 1,
  kSpeed = 2,
  kTension = 3,
  kPressure = 4,
  kTemperature = 5,
  kVolume = 6,
  kFlowRate = 7,
  kTorque = 8,
  kRpm = 9,
  kVoltage = 10,
  kFrequency = 11,
};

// Sample times: FILETIME counts of 100 ns since 1601-01-01 UTC, compared unsigned.
using FileTime64 = std::uint64_t;

}  // namespace krreport
