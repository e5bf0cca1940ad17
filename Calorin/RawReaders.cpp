/*
 * Creates both raw blocks on construction; Read then fills the first record from block 0 and the
 * second from block 2.
 */
#include "Calorin/RawReaders.h"

namespace calorin {

RawReaders::RawReaders() : m_raw0(0), m_raw2(2) {
  m_raw0.Create();
  m_raw2.Create();
}

void RawReaders::Read(korvane::RawAcquisitionRecord& first, korvane::RawAcquisitionRecord& second) const {
  m_raw0.Read(first);
  m_raw2.Read(second);
}

}  // namespace calorin
