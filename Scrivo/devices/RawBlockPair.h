#pragma once
// The raw acquisition blocks a device reads: instance 0 (the first box)
// for channels 1 to 4 and instance 2 (a second box) for channels 5 to 8.
// While nothing writes a block, or its mapping failed, it reads zeros.

#include <array>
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
  // Copies both records, each under its block's mutex.
  RawRecords Read() const;
  // The inputs of two channels (1 to 8) as Read's records would give them,
  // each box's record copied once: the per-sample read of the flow device.
  std::array<ChannelInputs, 2> InputsOf(int channel, int other) const;

 private:
  const korvane::CSharedUnprocessedKorvane& BlockFor(int channel) const {
    return channel < 5 || m_boxes == Boxes::FirstOnly ? m_first : m_second;
  }

  Boxes m_boxes;
  korvane::CSharedUnprocessedKorvane m_first;
  korvane::CSharedUnprocessedKorvane m_second;
};

}  // namespace scrivo
