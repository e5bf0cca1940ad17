/*
 * Serves eight input channels from two shared-memory blocks of four. Read copies one block after
 * the other into the caller's two records, so the pair is not a single joint snapshot. The
 * RawChannel functions then work on those copies alone and touch no shared memory.
 */
#include "shared/blocks/RawReaders.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr int kFirstBoxChannels = 4;
constexpr int kLastChannel = 8;

const RawAcquisitionRecord* RecordOf(int channel, const RawAcquisitionRecord& first,
                                     const RawAcquisitionRecord& second) {
  if (channel < 1 || channel > kLastChannel) return nullptr;
  return channel <= kFirstBoxChannels ? &first : &second;
}

// Channel 5 gives (5 - 1) % 4 = 0, the first entry of the second record. Call it only once
// RecordOf has accepted the channel, since channel 0 would give -1.
int IndexOf(int channel) { return (channel - 1) % kFirstBoxChannels; }

}  // namespace

RawReaders::RawReaders(OpenAt openAt) : m_raw0(0), m_raw2(2) {
  if (openAt == OpenAt::Construction) {
    // A constructor returns nothing, so a caller that wants Open's result passes OpenAt::Later.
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

float RawChannelVolts(int channel, const RawAcquisitionRecord& first, const RawAcquisitionRecord& second) {
  const RawAcquisitionRecord* record = RecordOf(channel, first, second);
  return record != nullptr ? record->analog[IndexOf(channel)] : 0.0f;
}

double RawChannelRate(int channel, const RawAcquisitionRecord& first, const RawAcquisitionRecord& second) {
  const RawAcquisitionRecord* record = RecordOf(channel, first, second);
  return record != nullptr ? record->rate[IndexOf(channel)] : 0.0;
}

std::uint32_t RawChannelTotal(int channel, const RawAcquisitionRecord& first,
                              const RawAcquisitionRecord& second) {
  const RawAcquisitionRecord* record = RecordOf(channel, first, second);
  return record != nullptr ? record->total[IndexOf(channel)] : 0U;
}

}  // namespace blocks
}  // namespace korvane
