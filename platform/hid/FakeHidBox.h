#pragma once
// The simulated acquisition box as a scripted device. Made from the
// environment, it plays $KORVANE_HID_FAKE_SCRIPT when that is set and logs
// its accepted writes to $KORVANE_HID_FAKE_LOG.

#include "platform/hid/AcquisitionBoxModel.h"
#include "platform/hid/ScriptedHidDevice.h"

namespace platform::hid {

class FakeHidBox : public ScriptedHidDevice {
 public:
  explicit FakeHidBox(bool fromEnvironment = false);
};

}  // namespace platform::hid
