/*
 * Offers scripted devices through the Backend interface, next to one fixed device that stays
 * silent. open hands out a handle that shares ownership of the scripted device and remembers its
 * generation; reads and writes pass that number along, while the descriptor and identity come
 * straight from the model. The backend and its handles therefore act on the same device state.
 */
#include "platform/hid/FakeBackend.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace platform::hid {
namespace {

// A handle on a scripted device, valid for the plug-in it was opened in.
class FakeHandle : public Device {
 public:
  FakeHandle(std::shared_ptr<ScriptedHidDevice> device, std::uint64_t generation)
      : device_(std::move(device)), generation_(generation) {}
  int read(std::uint8_t* buffer, std::size_t length, int timeoutMs) override {
    return device_->read(generation_, buffer, length, timeoutMs);
  }
  int write(const std::uint8_t* data, std::size_t length, int timeoutMs) override {
    return device_->write(generation_, data, length, timeoutMs);
  }
  std::vector<std::uint8_t> reportDescriptor() override { return device_->model().descriptor(); }
  DeviceInfo info() const override { return device_->model().info(); }

 private:
  std::shared_ptr<ScriptedHidDevice> device_;
  std::uint64_t generation_;
};

// A device that is not a box: it never reports and has a keyboard-like descriptor.
class OtherDevice : public Device {
 public:
  int read(std::uint8_t*, std::size_t, int timeoutMs) override {
    // The wait is cut to 50 ms, so a timeout of 1000 returns 0 early, while a reader that loops
    // still does not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 50)));
    return 0;
  }
  int write(const std::uint8_t*, std::size_t, int) override { return -1; }
  std::vector<std::uint8_t> reportDescriptor() override {
    return {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x01, 0xC0};
  }
  DeviceInfo info() const override {
    return {FakeBackend::kOtherPath, 0x1234, 0x5678, 0x0100, "Other", "Keyboard", ""};
  }
};

}  // namespace

// The pointers must not be null: enumerate and open dereference them unchecked.
FakeBackend::FakeBackend(std::vector<std::shared_ptr<ScriptedHidDevice>> devices)
    : devices_(std::move(devices)) {}

FakeBackend::FakeBackend(std::shared_ptr<ScriptedHidDevice> device)
    : FakeBackend(std::vector<std::shared_ptr<ScriptedHidDevice>>{std::move(device)}) {}

std::vector<DeviceInfo> FakeBackend::enumerate() {
  // The unrelated device comes first and is listed even when every scripted one is unplugged.
  std::vector<DeviceInfo> out{OtherDevice().info()};
  for (const auto& device : devices_) {
    if (device->present()) out.push_back(device->model().info());
  }
  return out;
}

std::unique_ptr<Device> FakeBackend::open(const std::string& path) {
  if (path == kOtherPath) return std::make_unique<OtherDevice>();
  for (const auto& device : devices_) {
    // An absent device is passed over, so of several with the same path the first one present is
    // opened.
    if (device->model().info().path == path && device->present()) {
      return std::make_unique<FakeHandle>(device, device->generation());
    }
  }
  // An unknown path and an unplugged device end alike, with the errno that the interface promises
  // beside nullptr.
  errno = ENODEV;
  return nullptr;
}

}  // namespace platform::hid
