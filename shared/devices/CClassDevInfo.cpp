/*
 * Takes the interface list once, at construction; an enumeration that throws a std::exception
 * leaves it empty and invalid.
 */
#include "shared/devices/CClassDevInfo.h"

#include <exception>

namespace korvane {
inline namespace devices {

CClassDevInfo::CClassDevInfo(platform::hid::Backend& backend) {
  try {
    m_aryInterfaces = backend.enumerate();
    m_bValid = true;
  } catch (const std::exception&) {
    m_bValid = false;
  }
}

}  // namespace devices
}  // namespace korvane
