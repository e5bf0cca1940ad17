#pragma once
// What one simulated box is made of, apart from the scripting that every
// simulated device shares (ScriptedHidDevice): its identity, its report
// descriptor, the script lines of its own reports and its live reports.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/hid/HidBackend.h"

namespace platform::hid {

using Report = std::vector<std::uint8_t>;

// A script line of a box's own, e.g. "analog A1 A2 A3 A4": a verb with a
// fixed count of numbers that makes one input report.
struct ScriptVerb {
  std::string name;
  std::size_t numbers = 0;
  std::function<Report(const std::vector<std::uint32_t>&)> report;
};

class FakeBoxModel {
 public:
  virtual ~FakeBoxModel() = default;
  // Path, ids and names as enumeration lists them.
  virtual DeviceInfo info() const = 0;
  virtual Report descriptor() const = 0;
  virtual std::vector<ScriptVerb> scriptVerbs() const { return {}; }
  // The pause between live reports; zero when the box has none.
  virtual std::chrono::microseconds simulationPeriod() const { return {}; }
  // The live report number `n` (0, 1, 2 ...).
  virtual Report simulatedReport(std::uint64_t) const { return {}; }
  // An output report the device accepted; a box whose live state follows
  // what is written to it (a counter preset) takes it here.
  virtual void acceptOutput(const Report&) const {}
};

// A box known only by its identity and descriptor: scripts give it raw
// reports ("report B0 B1 ..."); it has no live reports.
class PlainBoxModel : public FakeBoxModel {
 public:
  PlainBoxModel(DeviceInfo info, Report descriptor)
      : info_(std::move(info)), descriptor_(std::move(descriptor)) {}
  DeviceInfo info() const override { return info_; }
  Report descriptor() const override { return descriptor_; }

 private:
  DeviceInfo info_;
  Report descriptor_;
};

}  // namespace platform::hid
