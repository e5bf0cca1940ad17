#include "platform/hid/HidBackend.h"

#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/hid/FakeBackend.h"
#include "platform/hid/FakeHidBox.h"
#include "platform/hid/HidapiBackend.h"

namespace platform::hid {
namespace {

std::mutex& backendLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<Backend>& installedBackend() {
  static std::shared_ptr<Backend> current;
  return current;
}

std::shared_ptr<Backend> fromEnvironment() {
  const char* choice = std::getenv("KORVANE_HID_BACKEND");
  if (choice != nullptr && std::string_view(choice) == "fake") {
    return std::make_shared<FakeBackend>(fakeBoxFromEnvironment());
  }
  return std::make_shared<HidapiBackend>();
}

}  // namespace

Backend& backend() {
  std::lock_guard<std::mutex> guard(backendLock());
  if (!installedBackend()) installedBackend() = fromEnvironment();
  return *installedBackend();
}

void setBackend(std::shared_ptr<Backend> replacement) {
  std::lock_guard<std::mutex> guard(backendLock());
  installedBackend() = std::move(replacement);
}

}  // namespace platform::hid
