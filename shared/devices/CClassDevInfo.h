#pragma once
// The short-lived list of present HID device interfaces that the box search walks.

#include <vector>

#include "platform/hid/HidBackend.h"

namespace korvane {
inline namespace devices {

class CClassDevInfo {
 public:
  explicit CClassDevInfo(platform::hid::Backend& backend);
  // False when the list could not be built (the search then finds nothing).
  bool IsValid() const { return m_bValid; }
  const std::vector<platform::hid::DeviceInfo>& Interfaces() const { return m_aryInterfaces; }

 private:
  bool m_bValid = false;
  std::vector<platform::hid::DeviceInfo> m_aryInterfaces;
};

}  // namespace devices
}  // namespace korvane
