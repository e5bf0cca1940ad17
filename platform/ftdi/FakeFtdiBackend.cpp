/*
 * Serves a fixed list of simulated units through the backend interface, and can build that list
 * from environment variables. The units are shared, so a caller may go on feeding or unplugging
 * one while a handle reads from it. Presence is asked at each enumeration, so an unplugged unit
 * drops out and later comes back in its old place.
 */
#include "platform/ftdi/FakeFtdiBackend.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform::ftdi {
namespace {

constexpr int kMaxFakeUnits = 8;

int unitCountFromEnvironment() {
  const char* text = std::getenv("KORVANE_FTDI_FAKE_UNITS");
  if (text == nullptr) return 1;
  const int count = std::atoi(text);
  // Text that is not a number reads as 0 and gives no thickness units; -3 also gives 0, and 20
  // gives 8.
  return count < 0 ? 0 : (count > kMaxFakeUnits ? kMaxFakeUnits : count);
}

// A script that cannot be read or has a bad line leaves the unit quiet.
void loadScriptFile(FakeFtdiUnit& unit, const char* path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  try {
    // Thrown here so that an unreadable file and a bad script line share one report.
    if (!file) throw std::invalid_argument(std::string("cannot read ") + path);
    unit.loadScript(text.str());
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
}

}  // namespace

FakeFtdiBackend::FakeFtdiBackend(std::vector<std::shared_ptr<FakeFtdiUnit>> units)
    : units_(std::move(units)) {}

std::vector<DeviceInfo> FakeFtdiBackend::enumerate() {
  std::vector<DeviceInfo> devices;
  for (const auto& unit : units_) {
    if (unit->present()) devices.push_back(unit->info());
  }
  return devices;
}

std::unique_ptr<Device> FakeFtdiBackend::open(const std::string& serialNumber) {
  for (const auto& unit : units_) {
    // The first match decides: if that unit is unplugged its open gives nullptr, and no later one
    // is tried.
    if (unit->info().serialNumber == serialNumber) return unit->open();
  }
  return nullptr;
}

std::shared_ptr<FakeFtdiBackend> fakeBackendFromEnvironment() {
  std::vector<std::shared_ptr<FakeFtdiUnit>> units{
      std::make_shared<FakeFtdiUnit>("FT232R USB UART", "A10K2QZ5")};
  const int count = unitCountFromEnvironment();
  const char* script = std::getenv("KORVANE_FTDI_FAKE_SCRIPT");
  for (int i = 1; i <= count; ++i) {
    char serial[16];
    std::snprintf(serial, sizeof serial, "CX%06d", i);
    auto unit = std::make_shared<FakeFtdiUnit>(kFakeThicknessUnitDescription, serial);
    if (i == 1 && script != nullptr)
      loadScriptFile(*unit, script);
    else
      unit->loadScript("simulate");
    units.push_back(unit);
  }
  return std::make_shared<FakeFtdiBackend>(std::move(units));
}

}  // namespace platform::ftdi
