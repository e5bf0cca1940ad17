#include "Scrivo/devices/RawBlockPair.h"

#include "platform/process/TerminationSignals.h"

namespace scrivo {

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

std::array<ChannelInputs, 2> RawBlockPair::InputsOf(int channel, int other) const {
  std::array<ChannelInputs, 2> inputs{};
  const korvane::CSharedUnprocessedKorvane* blocks[2] = {&BlockFor(channel), &BlockFor(other)};
  const int channels[2] = {channel, other};
  const std::atomic<bool>* stop = platform::terminationSignalled();
  for (int i = 0; i < 2; ++i) {
    if (i == 1 && blocks[1] == blocks[0]) {
      break;
    }
    // Not filled beforehand: zeroing the whole record would cost more than the copy.
    union Copy {
      Copy() {}
      korvane::RawAcquisitionRecord record;
    } copy;
    if (!blocks[i]->Read(copy.record, stop)) {
      continue;
    }
    for (int j = i; j < 2; ++j) {
      if (blocks[j] != blocks[i]) continue;
      const int index = InputIndexOfChannel(channels[j]);
      inputs[j] = {copy.record.analog[index], copy.record.rate[index], copy.record.total[index]};
    }
  }
  return inputs;
}

}  // namespace scrivo
