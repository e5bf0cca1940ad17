#pragma once
// A manual-reset event that a poll() can watch beside a port: set() keeps it
// signalled until reset(), so a stop request reaches every wait and write
// that comes after it, not only the one waiting at that moment.

#include <chrono>

namespace platform {
inline namespace serial {

class SerialStopEvent {
 public:
  SerialStopEvent();
  ~SerialStopEvent();
  SerialStopEvent(const SerialStopEvent&) = delete;
  SerialStopEvent& operator=(const SerialStopEvent&) = delete;

  void set();
  void reset();
  bool isSet() const { return wait(std::chrono::milliseconds(0)); }
  // True when the event is (or becomes) set within `timeout`.
  bool wait(std::chrono::milliseconds timeout) const;
  // Readable while the event is set.
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace serial
}  // namespace platform
