#pragma once
// FTDI devices behind one interface, with the real backend (libftdi1) and a
// fake one for tests and demonstrations. KORVANE_FTDI_BACKEND chooses: "fake"
// serves the simulated devices (docs/ftdi.md); anything else, or unset, the
// real ones.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ftdi {

struct DeviceInfo {
  std::string description;
  std::string serialNumber;
};

class Device {
 public:
  virtual ~Device() = default;
  // Up to `length` bytes into `buffer`. Returns their number, 0 when nothing
  // came within `timeoutMs`, -1 when the device failed or is gone.
  virtual int read(std::uint8_t* buffer, std::size_t length, int timeoutMs) = 0;
  // Returns the bytes written, or -1.
  virtual int write(const std::uint8_t* data, std::size_t length) = 0;
  virtual bool setBaudRate(int baud) = 0;
  virtual bool setLatencyTimer(int milliseconds) = 0;
  // Drops what waits in both directions.
  virtual bool purge() = 0;
  // Releases the device; false when it could not be released (the handle stays usable).
  virtual bool close() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Present FTDI devices in a stable enumeration order.
  virtual std::vector<DeviceInfo> enumerate() = 0;
  // Opens the device with this serial number; nullptr when it cannot.
  virtual std::unique_ptr<Device> open(const std::string& serialNumber) = 0;
};

// The process's backend, chosen from KORVANE_FTDI_BACKEND at first use.
Backend& backend();
// Replaces it (tests); nullptr returns to the environment's choice.
void setBackend(std::shared_ptr<Backend> backend);

// Largest transfer asked of a device at once.
constexpr std::size_t kMaxChunk = 2048;
// The short time-out of each read, so that a stop request is seen quickly.
constexpr int kReadPollMs = 50;

enum class ReadResult { Complete, Stopped, Failed };
// Reads exactly `length` bytes in chunks of at most kMaxChunk, with short
// time-outs, until they are all there, `stop` is set or the device fails.
ReadResult readExact(Device& device, std::uint8_t* buffer, std::size_t length, const std::atomic<bool>& stop);
// Writes all of `data` in chunks of at most kMaxChunk; false on the first failed or short chunk.
bool writeAll(Device& device, const std::uint8_t* data, std::size_t length);

}  // namespace platform::ftdi
