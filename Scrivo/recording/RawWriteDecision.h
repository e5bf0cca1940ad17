#pragma once
// Whether the raw recording writes a sample: when the save interval has
// passed since the last written record (unsigned, so a clock set back writes
// at once), or when the tension rose by more than 200 lbf since then in the
// data types that record tension (0 and 4: f64 at 32; 2 and 6: f32 at 24;
// 9: f32 tension 1 at 24 or tension 2 at 28). A fall never writes.

#include <cstdint>

#include "shared/records/SampleRecord.h"

namespace scrivo {

inline constexpr double kTensionRiseThreshold = 200.0;

bool ShouldWriteRecord(const korvane::SampleRecord& current, const korvane::SampleRecord& lastWritten,
                       std::uint64_t intervalTicks);

}  // namespace scrivo
