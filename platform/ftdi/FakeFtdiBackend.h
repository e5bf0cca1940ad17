#pragma once
// The fake FTDI backend: any number of simulated devices, listed in order.

#include <memory>
#include <vector>

#include "platform/ftdi/FakeFtdiUnit.h"

namespace platform::ftdi {

class FakeFtdiBackend : public Backend {
 public:
  explicit FakeFtdiBackend(std::vector<std::shared_ptr<FakeFtdiUnit>> units);
  std::vector<DeviceInfo> enumerate() override;
  std::unique_ptr<Device> open(const std::string& serialNumber) override;
  const std::vector<std::shared_ptr<FakeFtdiUnit>>& units() const { return units_; }

 private:
  std::vector<std::shared_ptr<FakeFtdiUnit>> units_;
};

// The description the simulated line-thickness units carry.
constexpr const char* kFakeThicknessUnitDescription = "Vessikon Caliprex";

// What KORVANE_FTDI_BACKEND=fake presents: an unrelated serial adapter, then
// KORVANE_FTDI_FAKE_UNITS (default 1) line-thickness units with serial
// numbers "CX000001", "CX000002" ... The first plays KORVANE_FTDI_FAKE_SCRIPT
// when it is set; otherwise every unit simulates live reading replies.
std::shared_ptr<FakeFtdiBackend> fakeBackendFromEnvironment();

}  // namespace platform::ftdi
