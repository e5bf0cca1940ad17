#pragma once
// The fake HID backend: any number of scripted devices at once, listed after
// an unrelated device so that a search walks past a device that is not the
// one it wants.

#include <memory>
#include <vector>

#include "platform/hid/HidBackend.h"
#include "platform/hid/ScriptedHidDevice.h"

namespace platform::hid {

class FakeBackend : public Backend {
 public:
  explicit FakeBackend(std::vector<std::shared_ptr<ScriptedHidDevice>> devices);
  explicit FakeBackend(std::shared_ptr<ScriptedHidDevice> device);
  // The unrelated device's path.
  static constexpr const char* kOtherPath = "fake:other-device";

  std::vector<DeviceInfo> enumerate() override;
  std::unique_ptr<Device> open(const std::string& path) override;

 private:
  std::vector<std::shared_ptr<ScriptedHidDevice>> devices_;
};

}  // namespace platform::hid
