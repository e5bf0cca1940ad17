#pragma once
// One process-wide backend of a device layer (HID, FTDI): made on first use
// from the environment, replaceable by tests. A backend handed out stays alive
// while its users hold it through the shared pointer the installer keeps.

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

namespace platform {

// True when the environment variable `name` holds exactly "fake".
inline bool environmentChoosesFake(const char* name) {
  const char* choice = std::getenv(name);
  return choice != nullptr && std::string_view(choice) == "fake";
}

template <class Backend>
class InstalledBackend {
 public:
  using Factory = std::shared_ptr<Backend> (*)();
  explicit InstalledBackend(Factory fromEnvironment) : make_(fromEnvironment) {}

  Backend& get() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!current_) current_ = make_();
    return *current_;
  }
  void set(std::shared_ptr<Backend> replacement) {
    std::lock_guard<std::mutex> guard(lock_);
    current_ = std::move(replacement);
  }

 private:
  Factory make_;
  std::mutex lock_;
  std::shared_ptr<Backend> current_;
};

}  // namespace platform
