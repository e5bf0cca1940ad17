/*
 * Makes a scripted device from environment variables: fakeBoxFromEnvironment picks the model, and
 * the constructor then attaches the write log and plays the script.
 */
#include "platform/hid/FakeHidBox.h"

#include <cstdlib>
#include <string_view>

#include "platform/hid/EncoderBoxModel.h"

namespace platform::hid {

FakeHidBox::FakeHidBox(bool fromEnvironment)
    : FakeHidBox(std::make_shared<AcquisitionBoxModel>(), fromEnvironment) {}

FakeHidBox::FakeHidBox(std::shared_ptr<const FakeBoxModel> model, bool fromEnvironment)
    : ScriptedHidDevice(std::move(model)) {
  if (!fromEnvironment) return;
  // The log is set before the script is played, so it is in place from the first step.
  if (const char* log = std::getenv("KORVANE_HID_FAKE_LOG")) setWriteLog(log);
  const char* path = std::getenv("KORVANE_HID_FAKE_SCRIPT");
  if (path != nullptr && *path != '\0') playScriptFile(path);
}

std::shared_ptr<FakeHidBox> fakeBoxFromEnvironment() {
  const char* box = std::getenv("KORVANE_HID_FAKE_BOX");
  // A string_view must not be built from a null pointer; the empty name selects the acquisition
  // box.
  const std::string_view name = box != nullptr ? box : "";
  if (name == "encoder1" || name == "encoder2") {
    const std::uint16_t encoders = name == "encoder2" ? 2 : 1;
    return std::make_shared<FakeHidBox>(std::make_shared<EncoderBoxModel>(encoders), true);
  }
  return std::make_shared<FakeHidBox>(true);
}

}  // namespace platform::hid
