#pragma once
// The two raw acquisition blocks a gauge program reads: index 0 holds
// channels 1 to 4 (the first box), index 2 channels 5 to 8 (a second box).
// Without the logger the blocks are created empty and every input reads 0.

#include <cstdint>

#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace korvane {
inline namespace blocks {

class RawReaders {
 public:
  enum class OpenAt { Construction, Later };

  explicit RawReaders(OpenAt openAt = OpenAt::Construction);
  // Creates or opens the second box's block, then the first's; true when the first is mapped.
  bool Open();
  void Close();
  // A block that is not mapped leaves its record as it was.
  void Read(RawAcquisitionRecord& first, RawAcquisitionRecord& second) const;

 private:
  CSharedUnprocessedKorvane m_raw0;
  CSharedUnprocessedKorvane m_raw2;
};

// One input channel (1 to 8) of the two records; 0 for a channel outside them.
// The records are packed: values are copied out, never bound to references.
float RawChannelVolts(int channel, const RawAcquisitionRecord& first, const RawAcquisitionRecord& second);
double RawChannelRate(int channel, const RawAcquisitionRecord& first, const RawAcquisitionRecord& second);
std::uint32_t RawChannelTotal(int channel, const RawAcquisitionRecord& first,
                              const RawAcquisitionRecord& second);

}  // namespace blocks
}  // namespace korvane
