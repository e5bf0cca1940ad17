#pragma once
// The A/D range index of each of the box's four analog channels and the volts
// per A/D unit that the conversion uses for it. The factor follows the range
// only when asked to: a range request may change a range and leave its factor
// until the next range setting. Every analog report reads both without a
// lock; changes are serialised among themselves.

#include <array>
#include <cstdint>
#include <mutex>

#include "platform/threads/SeqLocked.h"

namespace scrivo {

class ChannelRanges {
 public:
  struct Settings {
    std::array<std::uint32_t, 4> ranges{};
    std::array<double, 4> factors{};
  };

  ChannelRanges();

  // False (nothing changes) for a channel outside 0..3 or a range index above 3.
  bool Store(int channel, std::uint32_t range, bool recomputeFactor);
  // The range to write to the box for `channel`; its factor becomes that range's.
  std::uint32_t TakeForWriting(int channel);

  std::array<std::uint32_t, 4> Ranges() const;
  std::array<double, 4> Factors() const;
  // Both read at one moment (inline: every analog report reads them, and a
  // copy of the fields out of the result would be read back wider than the
  // words it was copied in, which stalls).
  Settings Read() const { return m_settings.load(); }

 private:
  std::mutex m_writeLock;  // one change at a time
  platform::SeqLocked<Settings> m_settings;
};

}  // namespace scrivo
