#pragma once
// The simulated acquisition box (or another box model) as a scripted
// device. Made from the environment, it plays $KORVANE_HID_FAKE_SCRIPT when
// that is set and logs its accepted writes to $KORVANE_HID_FAKE_LOG.

#include <memory>

#include "platform/hid/AcquisitionBoxModel.h"
#include "platform/hid/ScriptedHidDevice.h"

namespace platform::hid {

class FakeHidBox : public ScriptedHidDevice {
 public:
  explicit FakeHidBox(bool fromEnvironment = false);
  FakeHidBox(std::shared_ptr<const FakeBoxModel> model, bool fromEnvironment);
};

// The box $KORVANE_HID_FAKE_BOX names: "encoder1" or "encoder2" the encoder
// box with one or two encoders, anything else the acquisition box.
std::shared_ptr<FakeHidBox> fakeBoxFromEnvironment();

}  // namespace platform::hid
