#pragma once
// The two raw acquisition blocks the temperature program reads: index 0
// holds channels 1 to 4, index 2 channels 5 to 8. Without the logger the
// blocks are created empty and every input reads 0.

#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace calorin {

class RawReaders {
 public:
  RawReaders();
  void Read(korvane::RawAcquisitionRecord& first, korvane::RawAcquisitionRecord& second) const;

 private:
  korvane::CSharedUnprocessedKorvane m_raw0;
  korvane::CSharedUnprocessedKorvane m_raw2;
};

}  // namespace calorin
