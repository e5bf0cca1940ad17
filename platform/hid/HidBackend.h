#pragma once
// HID devices behind one interface, with the real backend (hidapi on hidraw)
// and a fake one for tests and demonstrations. KORVANE_HID_BACKEND chooses:
// "fake" serves the simulated acquisition box (docs/hid.md); anything else,
// or unset, the real devices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::hid {

struct DeviceInfo {
  std::string path;  // what open() takes
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t versionNumber = 0;
  std::string manufacturer;
  std::string product;
  std::string serialNumber;
};

class Device {
 public:
  virtual ~Device() = default;
  // One input report into `buffer` (report id first). Returns its length,
  // 0 when nothing came within `timeoutMs`, -1 when the device failed or is gone.
  virtual int read(std::uint8_t* buffer, std::size_t length, int timeoutMs) = 0;
  // One output report (report id first). Returns the bytes written, or -1
  // (errno set) when it failed or was not taken within `timeoutMs`
  // (errno ETIMEDOUT).
  virtual int write(const std::uint8_t* data, std::size_t length, int timeoutMs) = 0;
  // The device's report descriptor; empty when it cannot be read.
  virtual std::vector<std::uint8_t> reportDescriptor() = 0;
  virtual DeviceInfo info() const = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Present HID device interfaces in a stable enumeration order.
  virtual std::vector<DeviceInfo> enumerate() = 0;
  // Opens for reading and writing; nullptr (errno set) when it cannot.
  virtual std::unique_ptr<Device> open(const std::string& path) = 0;
};

// The process's backend, chosen from KORVANE_HID_BACKEND at first use.
Backend& backend();
// Replaces it (tests); nullptr returns to the environment's choice.
void setBackend(std::shared_ptr<Backend> backend);

}  // namespace platform::hid
