#pragma once
// The acquisition box's channels as the logger's acquisition thread last read
// them: 92 bytes, 23 little-endian words, as the raw block holds them.

#include <cstddef>
#include <cstdint>

namespace korvane {
inline namespace records {

constexpr std::uint32_t kRawAcquisitionRecordKind = 21;

#pragma pack(push, 4)
struct RawAcquisitionRecord {
  std::uint32_t kind = 0;       // always 21 once the engine wrote it
  std::uint64_t stamp = 0;      // FILETIME of the report that last changed the record
  float analog[4] = {};         // analog channels 1 to 4 in volts
  double rate[4] = {};          // counter channels: moving average of counts per second
  std::uint32_t count[4] = {};  // counts of the last counter report (one period)
  std::uint32_t total[4] = {};  // counts since the engine started (wrap at 2^32)
};
#pragma pack(pop)

static_assert(sizeof(RawAcquisitionRecord) == 92);
static_assert(offsetof(RawAcquisitionRecord, stamp) == 4);
static_assert(offsetof(RawAcquisitionRecord, analog) == 12);
static_assert(offsetof(RawAcquisitionRecord, rate) == 28);
static_assert(offsetof(RawAcquisitionRecord, count) == 60);
static_assert(offsetof(RawAcquisitionRecord, total) == 76);

}  // namespace records
}  // namespace korvane
