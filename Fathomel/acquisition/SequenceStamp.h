#pragma once
// Time stamps of one counter from the box's 8-bit sequence numbers: the first
// read takes the system time, each later one adds the sequence difference
// (modulo 256) times 0.25 ms.

#include <cstdint>

#include "platform/time/Clock.h"

namespace fathomel {

class SequenceStamp {
 public:
  static constexpr platform::FileTime kUnitsPerStep = 2500;  // 0.25 ms in 100 ns units

  platform::FileTime Next(std::uint8_t sequence, platform::FileTime systemTime);
  // The next read starts from the system time again (a new link to the box).
  void Restart() { m_bFirst = true; }
  platform::FileTime Stamp() const { return m_stamp; }

 private:
  bool m_bFirst = true;
  std::uint8_t m_nLastSequence = 0;
  platform::FileTime m_stamp = 0;
};

}  // namespace fathomel
