/*
 * Picks its channel's word from the record, counting from word 3 for channel 1, reinterprets the
 * bits as a float and damps the voltage through Average().
 */
#include "shared/channels/OAnalogData.h"

#include <bit>

namespace korvane {
inline namespace channels {

namespace {
constexpr int kFirstAnalogWord = 3;
}

OAnalogData::OAnalogData(ChannelNumbering numbering) : OBasicData(kAnalogInput, numbering) {}

double OAnalogData::GetValue(const RawAcquisitionRecord& record) {
  const float volts = std::bit_cast<float>(RecordWord(record, WordOfChannel(kFirstAnalogWord)));
  return Average(static_cast<double>(volts));
}

}  // namespace channels
}  // namespace korvane
