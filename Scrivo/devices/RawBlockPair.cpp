#include "Scrivo/devices/RawBlockPair.h"

#include "platform/process/TerminationSignals.h"

#include <algorithm>

namespace scrivo {

int InputIndexOfChannel(int channel) { return std::clamp(channel < 5 ? channel - 1 : channel - 5, 0, 3); }

RawBlockPair::RawBlockPair(Boxes boxes) : m_boxes(boxes), m_first(0), m_second(2) {}

bool RawBlockPair::Create() {
  if (m_boxes == Boxes::Both) {
    m_second.Create();
  }
  return m_first.Create();
}

void RawBlockPair::Close() {
  m_first.Close();
  m_second.Close();
}

RawRecords RawBlockPair::Read() const {
  RawRecords records;
  // The main timer reads on the user-interface thread: a program stopped while
  // it holds a block's lock must not keep a termination signal from ending us.
  const std::atomic<bool>* stop = platform::terminationSignalled();
  m_first.Read(records.first, stop);
  if (m_boxes == Boxes::Both) {
    m_second.Read(records.second, stop);
  } else {
    records.second = records.first;
  }
  return records;
}

}  // namespace scrivo
