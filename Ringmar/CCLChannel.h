#pragma once
// The collar-locator signal: one analog channel of the first box's raw block,
// read under the block's mutex. Without a logger the block is created empty,
// so the value stays 0.

#include <atomic>

#include "shared/blocks/CSharedUnprocessedKorvane.h"

namespace ringmar {

// The meter's reader of the first raw block is the suite's raw-block reader,
// opened read-only.
using SharedKorvaneData = korvane::CSharedUnprocessedKorvane;

class CCLChannel {
 public:
  static constexpr int kMinChannel = 1;
  static constexpr int kMaxChannel = 4;
  static constexpr int kDefaultChannel = 3;

  explicit CCLChannel(int channel = kDefaultChannel);

  bool Open();
  void Close();
  // Taken from the user interface while the polling thread reads; a number
  // outside 1 to 4 is refused (it would index past the record's channels).
  bool SetChannel(int channel);
  int Channel() const { return m_nChannel.load(); }
  static bool IsValidChannel(int channel) { return channel >= kMinChannel && channel <= kMaxChannel; }

  // The channel's volts; a copy the caller's stop flag can skip keeps the last value.
  double Value(const std::atomic<bool>* stopRequested = nullptr);

 private:
  std::atomic<int> m_nChannel;
  SharedKorvaneData m_data{0, SharedKorvaneData::Access::ReadOnly};
  korvane::RawAcquisitionRecord m_record;
};

}  // namespace ringmar
