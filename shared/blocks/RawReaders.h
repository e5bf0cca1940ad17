#pragma once
// The two raw acquisition blocks a channel program reads: index 0 holds
// channels 1 to 4, index 2 channels 5 to 8. The blocks are created empty when
// no logger has them, so every input then reads 0.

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

}  // namespace blocks
}  // namespace korvane
