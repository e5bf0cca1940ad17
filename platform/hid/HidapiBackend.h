#pragma once
// The real HID devices through hidapi's hidraw backend. hidapi cannot return
// the report descriptor, so it is read from the hidraw node (HIDIOCGRDESC).

#include "platform/hid/HidBackend.h"

namespace platform::hid {

class HidapiBackend : public Backend {
 public:
  HidapiBackend();
  ~HidapiBackend() override;
  std::vector<DeviceInfo> enumerate() override;
  std::unique_ptr<Device> open(const std::string& path) override;
};

}  // namespace platform::hid
