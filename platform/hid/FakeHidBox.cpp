#include "platform/hid/FakeHidBox.h"

#include <cstdlib>

namespace platform::hid {

FakeHidBox::FakeHidBox(bool fromEnvironment) : ScriptedHidDevice(std::make_shared<AcquisitionBoxModel>()) {
  if (!fromEnvironment) return;
  if (const char* log = std::getenv("KORVANE_HID_FAKE_LOG")) setWriteLog(log);
  const char* path = std::getenv("KORVANE_HID_FAKE_SCRIPT");
  if (path != nullptr && *path != '\0') playScriptFile(path);
}

}  // namespace platform::hid
