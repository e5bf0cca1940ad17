#include "shared/blocks/RawReaders.h"

namespace korvane {
inline namespace blocks {

RawReaders::RawReaders(OpenAt openAt) : m_raw0(0), m_raw2(2) {
  if (openAt == OpenAt::Construction) {
    Open();
  }
}

bool RawReaders::Open() {
  m_raw2.Create();
  return m_raw0.Create();
}

void RawReaders::Close() {
  m_raw0.Close();
  m_raw2.Close();
}

void RawReaders::Read(RawAcquisitionRecord& first, RawAcquisitionRecord& second) const {
  m_raw0.Read(first);
  m_raw2.Read(second);
}

}  // namespace blocks
}  // namespace korvane
