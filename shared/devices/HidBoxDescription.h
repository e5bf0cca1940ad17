#pragma once
// What one kind of USB box is to the box link `OHIDDevice`: the vendor id it
// is found by, where a report's extra value sits, the waits, and what the
// link shows or logs when the box does not answer. Every box of the suite
// reads usage values the same way: the values of input report R are usages
// R, R + 1 ..., its extra value is usage R + extraUsageOffset, and an output
// report's id is its usage.

#include <cstdint>
#include <string>

namespace korvane {
inline namespace devices {

struct HidBoxDescription {
  std::uint16_t vendorId = 0;
  std::uint16_t extraUsageOffset = 16;
  int readTimeoutMs = 1000;
  int writeTimeoutMs = 1000;
  int writePauseMs = 100;  // before every write
  int reconnectPeriodMs = 500;
  // The event line of a read that timed out; empty: a time-out is not logged.
  std::string readTimeoutEvent;
  // The box shown when a write finds the box gone; empty: nothing is shown.
  std::string notConnectedMessage;
  // Whether any other failed write puts its system text in the event log.
  bool logWriteErrors = false;
  // Whether a report that cannot be decoded shows the error box (else the
  // read fails quietly, logged once per link).
  bool decodeErrorBox = true;
};

// The logger's acquisition box: input reports 64 (analog) and 96 (counters),
// output report 64 (the A/D range command).
const HidBoxDescription& AcquisitionBox();
// The depth panel's encoder box: input reports 0x20 and 0x80 (counter value,
// its sequence number at usage + 0x10), output reports 0x20 and 0x80
// (presets); the product id is the number of encoders.
const HidBoxDescription& EncoderBox();

}  // namespace devices
}  // namespace korvane
