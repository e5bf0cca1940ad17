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
  // Channel values the graph reads without a unit class: trace id 18 selects
  // the first (and is made back from it), id 19 the second (no id is made).
  kUnitlessSignal = 12,
  kUnitlessValue = 14,
};

// The data-type id in the low byte of a trace code (the channel index is the
// second byte): what a graph slot draws.
enum TraceTypeId : int {
  kTraceNone = 0,
  kTracePressure = 1,
  kTraceSecondPressure = 2,
  kTraceTemperature = 3,
  kTraceTension = 4,
  kTraceDepth = 5,
  kTraceSecondaryDepth = 6,
  kTraceFlowRate = 7,
  kTraceVolume = 8,
  kTraceSpeed = 9,
  kTraceVoltage1 = 10,  // analog channels 1 to 4
  kTraceVoltage2 = 11,
  kTraceVoltage3 = 12,
  kTraceVoltage4 = 13,
  kTraceCcl = 12,         // the casing-collar locator shares the third analog channel
  kTraceFrequency1 = 14,  // counter channels 1 to 4
  kTraceFrequency2 = 15,
  kTraceFrequency3 = 16,
  kTraceFrequency4 = 17,
  kTraceUnitlessValue = 18,
  kTraceUnitlessSignal = 19,
  kTraceTorque = 20,
  kTraceRpm = 21,
  // Computed by the two-flow data kind and drawn specially.
  kTraceSummedFlowRate = 22,
  kTraceSummedVolume = 23,
  kTraceBottomHolePressure = 24,
};

// Sample times: FILETIME counts of 100 ns since 1601-01-01 UTC, compared unsigned.
using FileTime64 = std::uint64_t;

}  // namespace krreport
