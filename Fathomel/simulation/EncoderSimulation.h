#pragma once
// The simulated encoder box: counters that advance with the time that passes
// at a set speed in counts per minute, and sequence numbers that advance like
// the box's (one per 0.25 ms). Each counter keeps its own elapsed time, so
// with two encoders both counters move at the set speed; their reads come
// 25 ms apart then, so that each counter's sequence does not wrap between
// its reads and its stamps give the set speed too.

#include <array>
#include <cstdint>
#include <mutex>

#include "platform/time/Clock.h"

namespace fathomel {

class EncoderSimulation {
 public:
  // The sleep that paces a read; tests pass one that moves their clock.
  using Sleep = void (*)(std::uint32_t milliseconds);
  explicit EncoderSimulation(Sleep sleep = nullptr);

  bool IsOn() const;
  void Switch(bool on, std::uint32_t productId);
  std::uint32_t ProductId() const;

  // Counts per minute, signed; positive makes the counts grow.
  void SetSpeed(std::int32_t countsPerMinute);
  std::int32_t Speed() const;
  // The line speed the operator entered (m/min), kept for the next dialog.
  void SetLineSpeed(double metresPerMinute);
  double LineSpeed() const;

  // Usage 0x20 the primary counter, 0x80 the secondary; others fail.
  bool Read(std::uint16_t usage, std::uint32_t& value, std::uint8_t* sequence);
  // A preset: the counter becomes `value`.
  bool Write(std::uint16_t usage, std::uint32_t value);

 private:
  static int CounterOf(std::uint16_t usage);
  platform::FileTime ReadPeriod() const;

  Sleep m_sleep;
  mutable std::mutex m_lock;
  bool m_bOn = false;
  std::uint32_t m_nProductId = 1;
  std::array<double, 2> m_aryCounters{};
  std::array<platform::FileTime, 2> m_aryLastRead{};
  platform::FileTime m_lastAnyRead = 0;
  std::int32_t m_nSpeed = 0;
  double m_dLineSpeed = 0;
  std::uint8_t m_nSequence = 0;
};

}  // namespace fathomel
