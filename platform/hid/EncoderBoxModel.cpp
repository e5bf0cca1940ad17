/*
 * Builds the reports of a simulated encoder box and keeps the counters behind them.
 * simulatedReport advances one counter and packs it with counterReport, the layout the script
 * verbs use too, while acceptOutput overwrites a counter with a preset. Both are const yet change
 * counts_, so each takes lock_ around it and may run on different threads.
 */
#include "platform/hid/EncoderBoxModel.h"

#include "platform/hid/ReportBytes.h"

namespace platform::hid {
namespace {

constexpr std::uint64_t kSequenceStepsPerReport = 40;  // 10 ms at 0.25 ms per step

}  // namespace

EncoderBoxModel::EncoderBoxModel(std::uint16_t encoders, std::int32_t countsPerReport)
    : encoders_(encoders), countsPerReport_(countsPerReport) {}

Report EncoderBoxModel::counterReport(std::uint8_t reportId, std::uint32_t count, std::uint8_t sequence) {
  Report out{reportId};
  appendLittleEndian(out, count, 4);
  out.push_back(sequence);
  return out;
}

Report EncoderBoxModel::encoderDescriptor() {
  Report d{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01};  // vendor page, usage 1, application collection
  for (std::uint8_t id : {kPrimaryReport, kSecondaryReport}) {
    // Report 0x20 gets sequence usage 0x30, and report 0x80 gets 0x90.
    const auto sequence = static_cast<std::uint8_t>(id + 0x10);
    const Report report{0x85, id,                                             // report id
                        0x09, id,       0x75, 0x20, 0x95, 0x01, 0x81, 0x02,   // counter: 1 x 32 bits, input
                        0x09, sequence, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02,   // sequence: 1 x 8 bits, input
                        0x09, id,       0x75, 0x20, 0x95, 0x01, 0x91, 0x02};  // preset: 1 x 32 bits, output
    d.insert(d.end(), report.begin(), report.end());
  }
  d.push_back(0xC0);
  return d;
}

DeviceInfo EncoderBoxModel::info() const {
  return {kPath, kVendorId, encoders_, 0x0100, "Korvane", "Korvane encoder box (simulated)", "SIM0020"};
}

// The descriptor declares both reports even for one encoder; such a box differs in its product id
// and in sending live reports for the primary counter alone.
Report EncoderBoxModel::descriptor() const { return encoderDescriptor(); }

std::vector<ScriptVerb> EncoderBoxModel::scriptVerbs() const {
  auto verb = [](const char* name, std::uint8_t id) {
    // The two numbers are indexed unchecked: the script parser compares the count with the 2 given
    // here before it calls this. A sequence above 255 keeps its low 8 bits.
    return ScriptVerb{name, 2, [id](const std::vector<std::uint32_t>& v) {
                        return counterReport(id, v[0], static_cast<std::uint8_t>(v[1]));
                      }};
  };
  return {verb("encoder1", kPrimaryReport), verb("encoder2", kSecondaryReport)};
}

std::chrono::microseconds EncoderBoxModel::simulationPeriod() const { return kPeriod; }

Report EncoderBoxModel::simulatedReport(std::uint64_t n) const {
  const int counter = counterOf(n);
  std::uint32_t count = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Unsigned addition wraps modulo 2^32, so a negative step counts down: from 0, a step of -5
    // gives 0xFFFFFFFB.
    counts_[counter] += static_cast<std::uint32_t>(countsPerReport_);
    count = counts_[counter];
  }
  // Wraps at 256: report 6 carries 240 and report 7 carries 280 - 256 = 24. With two encoders each
  // counter appears in every other report, so its own sequence moves by 80.
  const auto sequence = static_cast<std::uint8_t>(n * kSequenceStepsPerReport);
  return counterReport(counter == 0 ? kPrimaryReport : kSecondaryReport, count, sequence);
}

void EncoderBoxModel::acceptOutput(const Report& report) const {
  // An id and four little-endian count bytes are needed; further bytes are ignored.
  if (report.size() < 5) return;
  const std::uint8_t id = report[0];
  if (id != kPrimaryReport && id != kSecondaryReport) return;
  const std::uint32_t value =
      static_cast<std::uint32_t>(report[1]) | (static_cast<std::uint32_t>(report[2]) << 8) |
      (static_cast<std::uint32_t>(report[3]) << 16) | (static_cast<std::uint32_t>(report[4]) << 24);
  std::lock_guard<std::mutex> guard(lock_);
  // The counter's next live report shows this value plus one step, since simulatedReport advances
  // before it reads.
  counts_[id == kPrimaryReport ? 0 : 1] = value;
}

}  // namespace platform::hid
