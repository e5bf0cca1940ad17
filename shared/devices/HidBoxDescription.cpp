#include "shared/devices/HidBoxDescription.h"

namespace korvane {
inline namespace devices {

const HidBoxDescription& AcquisitionBox() {
  static const HidBoxDescription box = [] {
    HidBoxDescription d;
    d.vendorId = 0xF0F0;
    d.readTimeoutEvent = "Timeout reading from Korvane";
    d.notConnectedMessage = "Please connect Korvane";
    d.logWriteErrors = true;
    return d;
  }();
  return box;
}

const HidBoxDescription& EncoderBox() {
  static const HidBoxDescription box = [] {
    HidBoxDescription d;
    d.vendorId = 0xF0F0;
    d.decodeErrorBox = false;  // the depth panel's reads fail quietly: no box holds its thread
    return d;
  }();
  return box;
}

}  // namespace devices
}  // namespace korvane
