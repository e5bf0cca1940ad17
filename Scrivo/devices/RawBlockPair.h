#pragma once
// The raw acquisition blocks a device reads: instance 0 (the first box)
// for channels 1 to 4 and instance 2 (a second box) for channels 5 to 8.
// While nothing writes a block, or its mapping failed, it reads zeros.

#include <array>
#include <atomic>
#include <cstdint>

#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace scrivo {

struct RawRecords {
  korvane::RawAcquisitionRecord first{};
  korvane::RawAcquisitionRecord second{};

  // The record that holds channel `channel` (1 to 8).
  const korvane::RawAcquisitionRecord& For(int channel) const { return channel < 5 ? first : second; }
};

// Index (0 to 3) of a channel's input within its box's record.
inline int InputIndexOfChannel(int channel) {
  const int index = channel < 5 ? channel - 1 : channel - 5;
  return index < 0 ? 0 : (index > 3 ? 3 : index);
}

// One channel's inputs in its box's record.
struct ChannelInputs {
  float volts = 0.0f;
  double rate = 0.0;
  std::uint32_t total = 0;
};

class RawBlockPair {
 public:
  // FirstOnly: the first block alone, whose record then also stands for
  // channels 5 to 8 (the weight device reads the first box's inputs there).
  enum class Boxes { Both, FirstOnly };

  explicit RawBlockPair(Boxes boxes = Boxes::Both);

  // Creates (or opens) the second block, then the first; the first's result.
  bool Create();
  // Closes the first, then the second mapping.
  void Close();
  // Where a channel's inputs lie, in one byte: the block (0 the first, 1 the
  // second) times four plus the input's index in its record. Worked out when
  // a calibration is read, not on every sample.
  using InputPlace = std::uint8_t;

  // Copies both records, each under its block's mutex.
  RawRecords Read() const;
  // The place of channel `channel` (1 to 8).
  InputPlace PlaceOf(int channel) const;
  // The inputs at two places as Read's records would give them, each block's
  // record copied once: the per-sample read of the flow device.
  std::array<ChannelInputs, 2> InputsOf(InputPlace place, InputPlace other) const {
    // Blocks not mapped (a device not loaded) read zeros: nothing to copy.
    if (!BlockAt(place).IsMapped() && !BlockAt(other).IsMapped()) return {};
    return CopyInputs(place, other);
  }

 private:
  const korvane::CSharedUnprocessedKorvane& BlockFor(int channel) const {
    return channel < 5 || m_boxes == Boxes::FirstOnly ? m_first : m_second;
  }
  const korvane::CSharedUnprocessedKorvane& BlockAt(InputPlace place) const {
    return place < 4 ? m_first : m_second;
  }
  std::array<ChannelInputs, 2> CopyInputs(InputPlace place, InputPlace other) const;

  Boxes m_boxes;
  korvane::CSharedUnprocessedKorvane m_first;
  korvane::CSharedUnprocessedKorvane m_second;
  // The termination flag a wait for a block's mutex gives up on; its address
  // never changes, so it is asked for once.
  const std::atomic<bool>* m_stop;
};

}  // namespace scrivo
