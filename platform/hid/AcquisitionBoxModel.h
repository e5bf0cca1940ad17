#pragma once
// The simulated acquisition box: vendor 0xF0F0, input report 64 (analog
// usages 64-67, extra 80, 16 bits each), input report 96 (counter usages
// 96-99, extra 112, 32 bits each), output report 64 (usage 64, 8 bits). Its
// live reports come every half counter period, analog and counter in turn.

#include <array>

#include "platform/hid/FakeBoxModel.h"

namespace platform::hid {

class AcquisitionBoxModel : public FakeBoxModel {
 public:
  static constexpr std::uint16_t kVendorId = 0xF0F0;
  static constexpr std::uint16_t kProductId = 0x0001;
  static constexpr const char* kPath = "fake:korvane-box";

  static Report analogReport(const std::array<std::uint32_t, 4>& raw);
  static Report counterReport(const std::array<std::uint32_t, 4>& counts);

  DeviceInfo info() const override;
  Report descriptor() const override;
  // "analog A1 A2 A3 A4" and "counter C1 C2 C3 C4".
  std::vector<ScriptVerb> scriptVerbs() const override;
  std::chrono::microseconds simulationPeriod() const override;
  Report simulatedReport(std::uint64_t n) const override;
};

}  // namespace platform::hid
