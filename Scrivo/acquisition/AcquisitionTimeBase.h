#pragma once
// The logger's time base: a base system time and a base performance-counter
// value; a stamp is the base time plus the counter difference in 100-ns units.
// The frequency factor may be refreshed by one thread while others stamp, so
// the base is replaced whole; stamps read it without a lock, changes are
// serialised among themselves.

#include <cstdint>
#include <mutex>

#include "platform/threads/SeqLocked.h"
#include "platform/time/Clock.h"

namespace scrivo {

class AcquisitionTimeBase {
 public:
  explicit AcquisitionTimeBase(platform::Clock& clock = platform::clock());

  // Takes the base tick count, system time and counter value; pins the
  // calling thread to processor 0 first (as the user-interface thread is).
  void InitTimeBase();
  // Now by the time base (the system time when there is no counter).
  platform::FileTime Stamp() const;
  // Called before each data type 0 sample: once a minute of ticks, advance the
  // base tick count and read the counter frequency again.
  void RefreshFrequencyIfDue();
  double Factor() const;

 private:
  struct Base {
    std::uint32_t tickCount = 0;
    platform::FileTime systemTime = 0;
    std::int64_t counter = 0;
    double factor = 0.0;  // 100-ns units per counter tick; 0 without a counter
  };

  platform::Clock& m_clock;
  std::mutex m_writeLock;  // one change at a time
  platform::SeqLocked<Base> m_base;
};

}  // namespace scrivo
