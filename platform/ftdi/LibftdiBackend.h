#pragma once
// The real FTDI devices through libftdi1 (libusb underneath).

#include "platform/ftdi/FtdiBackend.h"

namespace platform::ftdi {

class LibftdiBackend : public Backend {
 public:
  std::vector<DeviceInfo> enumerate() override;
  std::unique_ptr<Device> open(const std::string& serialNumber) override;
};

}  // namespace platform::ftdi
