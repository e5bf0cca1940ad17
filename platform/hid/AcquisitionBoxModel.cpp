#include "platform/hid/AcquisitionBoxModel.h"

#include <cmath>

#include "platform/hid/ReportBytes.h"

namespace platform::hid {
namespace {

constexpr double kCounterPeriod = 0.050176;  // seconds

std::array<std::uint32_t, 4> fourNumbers(const std::vector<std::uint32_t>& v) {
  return {v[0], v[1], v[2], v[3]};
}

// Channels 1 and 2 feed the weight and pressure gauges' factory
// transducers: 0.60-1.00 V stays within 140-800 lbf and 0.51-2.00 V within
// 100-810 psi, inside the factory scales (1000) and their alarms, so a first
// run is quiet. Channels 3 and 4 swing over most of 0-5 V.
constexpr std::array<double, 4> kCentre{655, 1024, 2048, 2048};
constexpr std::array<double, 4> kSwing{160, 600, 1500, 1500};
constexpr double kVoltsPerUnit = 5.0 / 4096;  // the 0-5 V range

double analogValue(int c, double t) { return kCentre[c] + kSwing[c] * std::sin(t * (0.2 + 0.1 * c) + c); }

// The counters follow the factory calibrations. Counter 2 is the flow
// meter's volume input (1 m3 a pulse) beside its rate on analog input 1
// (0-4 V for 0-1 m3/s), so its pulses add up to the volume that rate gives.
// Counter 1 is the tach's input (100 rpm per count a second): 1500-2000 rpm.
// Each is the whole pulses of its running total, so no fraction is lost.
double pulsesBy(int c, double t) {
  if (t <= 0) return 0;
  switch (c) {
    case 0:
      return 17.5 * t + 5.0 * (1 - std::cos(0.5 * t));
    case 1: {
      constexpr double kCubicMetresPerSecondPerUnit = kVoltsPerUnit / 4.0;
      return kCubicMetresPerSecondPerUnit * (kCentre[0] * t + kSwing[0] / 0.2 * (1 - std::cos(0.2 * t)));
    }
    default:  // unused by the factory calibrations: about 600 and 800 a second
      return 20.0 * (c + 1) * t;
  }
}

}  // namespace

Report AcquisitionBoxModel::analogReport(const std::array<std::uint32_t, 4>& raw) {
  Report out{0x40};
  for (std::uint32_t v : raw) appendLittleEndian(out, v, 2);
  appendLittleEndian(out, 0, 2);
  appendLittleEndian(out, 0, 10);  // padding to the longest input report
  return out;
}

Report AcquisitionBoxModel::counterReport(const std::array<std::uint32_t, 4>& counts) {
  Report out{0x60};
  for (std::uint32_t v : counts) appendLittleEndian(out, v, 4);
  appendLittleEndian(out, 0, 4);
  return out;
}

DeviceInfo AcquisitionBoxModel::info() const {
  return {kPath, kVendorId, kProductId, 0x0100, "Korvane", "Korvane acquisition box (simulated)", "SIM0001"};
}

Report AcquisitionBoxModel::descriptor() const {
  return {
      0x06, 0x00, 0xFF,                                            // usage page (vendor 0xFF00)
      0x09, 0x01,                                                  // usage 1
      0xA1, 0x01,                                                  // collection (application)
      0x85, 0x40,                                                  //   report id 64
      0x09, 0x40, 0x09, 0x41, 0x09, 0x42, 0x09, 0x43, 0x09, 0x50,  // usages 64-67, 80
      0x15, 0x00, 0x27, 0xFF, 0xFF, 0x00, 0x00,                    // logical 0..65535
      0x75, 0x10, 0x95, 0x05,                                      // 5 x 16 bits
      0x81, 0x02,                                                  // input (data, variable, absolute)
      0x85, 0x60,                                                  //   report id 96
      0x09, 0x60, 0x09, 0x61, 0x09, 0x62, 0x09, 0x63, 0x09, 0x70,  // usages 96-99, 112
      0x15, 0x00, 0x27, 0xFF, 0xFF, 0xFF, 0x7F,                    // logical 0..0x7FFFFFFF
      0x75, 0x20, 0x95, 0x05,                                      // 5 x 32 bits
      0x81, 0x02,                                                  // input
      0x85, 0x40,                                                  //   report id 64
      0x09, 0x40,                                                  //   usage 64
      0x15, 0x00, 0x26, 0xFF, 0x00,                                // logical 0..255
      0x75, 0x08, 0x95, 0x01,                                      // 1 x 8 bits
      0x91, 0x02,                                                  // output (data, variable, absolute)
      0xC0,                                                        // end collection
  };
}

std::vector<ScriptVerb> AcquisitionBoxModel::scriptVerbs() const {
  return {{"analog", 4, [](const std::vector<std::uint32_t>& v) { return analogReport(fourNumbers(v)); }},
          {"counter", 4, [](const std::vector<std::uint32_t>& v) { return counterReport(fourNumbers(v)); }}};
}

std::chrono::microseconds AcquisitionBoxModel::simulationPeriod() const {
  return std::chrono::microseconds(25088);  // half the counter period
}

Report AcquisitionBoxModel::simulatedReport(std::uint64_t n) const {
  // NOLINTNEXTLINE(bugprone-integer-division): both reports of a pair share the pair's time
  double t = static_cast<double>(n / 2) * kCounterPeriod;
  std::array<std::uint32_t, 4> values{};
  if (n % 2 == 0) {
    for (int c = 0; c < 4; ++c) values[c] = static_cast<std::uint32_t>(analogValue(c, t));
    return analogReport(values);
  }
  // The pulses of the period that ends with this report.
  for (int c = 0; c < 4; ++c) {
    values[c] =
        static_cast<std::uint32_t>(std::floor(pulsesBy(c, t)) - std::floor(pulsesBy(c, t - kCounterPeriod)));
  }
  return counterReport(values);
}

}  // namespace platform::hid
