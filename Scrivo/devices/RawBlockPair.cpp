#include "Scrivo/devices/RawBlockPair.h"

#include "platform/process/TerminationSignals.h"

namespace scrivo {

RawBlockPair::RawBlockPair(Boxes boxes)
    : m_boxes(boxes), m_first(0), m_second(2), m_stop(platform::terminationSignalled()) {}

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
  m_first.Read(records.first, m_stop);
  if (m_boxes == Boxes::Both) {
    m_second.Read(records.second, m_stop);
  } else {
    records.second = records.first;
  }
  return records;
}

RawBlockPair::InputPlace RawBlockPair::PlaceOf(int channel) const {
  const int block = &BlockFor(channel) == &m_first ? 0 : 1;
  return static_cast<InputPlace>(block * 4 + InputIndexOfChannel(channel));
}

namespace {

ChannelInputs InputsAt(const korvane::RawAcquisitionRecord& record, RawBlockPair::InputPlace place) {
  const int index = place % 4;
  return {record.analog[index], record.rate[index], record.total[index]};
}

}  // namespace

std::array<ChannelInputs, 2> RawBlockPair::CopyInputs(InputPlace place, InputPlace other) const {
  std::array<ChannelInputs, 2> inputs{};
  const bool oneBlock = &BlockAt(place) == &BlockAt(other);
  // Not filled beforehand: zeroing the whole record would cost more than the copy.
  union Copy {
    Copy() {}
    korvane::RawAcquisitionRecord record;
  } copy;
  if (BlockAt(place).Read(copy.record, m_stop)) {
    inputs[0] = InputsAt(copy.record, place);
    if (oneBlock) inputs[1] = InputsAt(copy.record, other);
  }
  if (!oneBlock && BlockAt(other).Read(copy.record, m_stop)) inputs[1] = InputsAt(copy.record, other);
  return inputs;
}

}  // namespace scrivo
