#include "Scrivo/acquisition/CClassDevInfo.h"

#include <exception>

namespace scrivo {

CClassDevInfo::CClassDevInfo(platform::hid::Backend& backend) {
  try {
    m_aryInterfaces = backend.enumerate();
    m_bValid = true;
  } catch (const std::exception&) {
    m_bValid = false;
  }
}

}  // namespace scrivo
