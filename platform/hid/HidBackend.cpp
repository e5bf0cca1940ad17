/*
 * Holds the process's single backend and hands it out, with the environment's choice as the
 * factory for the default one.
 */
#include "platform/hid/HidBackend.h"

#include "platform/hid/FakeBackend.h"
#include "platform/hid/FakeHidBox.h"
#include "platform/hid/HidapiBackend.h"
#include "platform/threads/InstalledBackend.h"

namespace platform::hid {
namespace {

std::shared_ptr<Backend> fromEnvironment() {
  if (environmentChoosesFake("KORVANE_HID_BACKEND")) {
    return std::make_shared<FakeBackend>(fakeBoxFromEnvironment());
  }
  return std::make_shared<HidapiBackend>();
}

InstalledBackend<Backend>& installed() {
  // A function-local static is built on the first call, so other files' static initializers may
  // use it whatever their order.
  static InstalledBackend<Backend> backend(fromEnvironment);
  return backend;
}

}  // namespace

Backend& backend() { return installed().get(); }

void setBackend(std::shared_ptr<Backend> replacement) { installed().set(std::move(replacement)); }

}  // namespace platform::hid
