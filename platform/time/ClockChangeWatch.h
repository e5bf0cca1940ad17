#pragma once
// Tells when someone sets the system clock (the logger's pipe clients, the
// desktop, NTP stepping it). A realtime timer armed far in the future with
// "cancel on set" becomes readable when the clock is set; the owner watches
// fd() (a socket notifier, poll) and calls Acknowledge(), which re-arms.

namespace platform {
inline namespace time {

class ClockChangeWatch {
 public:
  ClockChangeWatch();
  ~ClockChangeWatch();
  ClockChangeWatch(const ClockChangeWatch&) = delete;
  ClockChangeWatch& operator=(const ClockChangeWatch&) = delete;

  // -1 when the kernel gave no timer (then no change is ever reported).
  int fd() const { return fd_; }
  // True when the clock was set since the last call; the watch is armed again.
  bool Acknowledge();

 private:
  bool Arm();
  int fd_ = -1;
};

}  // namespace time
}  // namespace platform
