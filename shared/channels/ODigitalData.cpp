/*
 * Finds the channel's counter word in the raw record from a base of word 15 and scales it before
 * averaging, so rates are averaged, not counts.
 */
#include "shared/channels/ODigitalData.h"

namespace korvane {
inline namespace channels {

namespace {
constexpr int kFirstCountWord = 15;
}

ODigitalData::ODigitalData(ChannelNumbering numbering) : OBasicData(kDigitalInput, numbering) {}

double ODigitalData::GetValue(const RawAcquisitionRecord& record) {
  const std::uint32_t count = RecordWord(record, WordOfChannel(kFirstCountWord));
  return Average(static_cast<double>(count) / kCounterPeriodSeconds);
}

}  // namespace channels
}  // namespace korvane
