#pragma once
// The simulated encoder box of the depth panel: vendor 0xF0F0, product id =
// number of encoders (1 or 2); input reports 0x20 and 0x80 (a 32-bit counter
// at the report's usage and an 8-bit sequence number at usage + 0x10),
// output reports 0x20 and 0x80 (a 32-bit counter preset). Live, it sends a
// report every 10 ms (both counters in turn with two encoders); the counters
// move by a fixed number of counts per report and the sequence advances by
// one per 0.25 ms. A preset written to the box sets that counter.

#include <array>
#include <mutex>

#include "platform/hid/FakeBoxModel.h"

namespace platform::hid {

class EncoderBoxModel : public FakeBoxModel {
 public:
  static constexpr std::uint16_t kVendorId = 0xF0F0;
  static constexpr const char* kPath = "fake:encoder-box";
  static constexpr std::uint8_t kPrimaryReport = 0x20;
  static constexpr std::uint8_t kSecondaryReport = 0x80;
  static constexpr std::chrono::microseconds kPeriod{10000};

  // `countsPerReport`: how far a counter moves between two of its live reports.
  explicit EncoderBoxModel(std::uint16_t encoders = 2, std::int32_t countsPerReport = 5);

  static Report counterReport(std::uint8_t reportId, std::uint32_t count, std::uint8_t sequence);
  static Report encoderDescriptor();

  DeviceInfo info() const override;
  Report descriptor() const override;
  // "encoder1 COUNT SEQUENCE" (report 0x20) and "encoder2 COUNT SEQUENCE" (report 0x80).
  std::vector<ScriptVerb> scriptVerbs() const override;
  std::chrono::microseconds simulationPeriod() const override;
  Report simulatedReport(std::uint64_t n) const override;
  void acceptOutput(const Report& report) const override;

 private:
  int counterOf(std::uint64_t n) const { return encoders_ == 2 ? static_cast<int>(n % 2) : 0; }

  std::uint16_t encoders_;
  std::int32_t countsPerReport_;
  // The live counters: presets move them, reports advance them.
  mutable std::mutex lock_;
  mutable std::array<std::uint32_t, 2> counts_{};
};

}  // namespace platform::hid
