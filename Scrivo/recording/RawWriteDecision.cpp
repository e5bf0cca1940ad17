/*
 * Compares a sample with the last one written, not the last one seen, so a slow climb adds up: two
 * passes of 150 each make 300 and trigger a write.
 */
#include "Scrivo/recording/RawWriteDecision.h"

namespace scrivo {
namespace {

bool RoseF64(const korvane::SampleRecord& now, const korvane::SampleRecord& last, std::size_t offset) {
  return now.F64(offset) - last.F64(offset) > kTensionRiseThreshold;
}

bool RoseF32(const korvane::SampleRecord& now, const korvane::SampleRecord& last, std::size_t offset) {
  // Widened before subtracting, so the difference is not rounded to float.
  return static_cast<double>(now.F32(offset)) - static_cast<double>(last.F32(offset)) > kTensionRiseThreshold;
}

bool TensionRose(const korvane::SampleRecord& now, const korvane::SampleRecord& last) {
  switch (now.DataType()) {
    case 0:
    case 4:
      return RoseF64(now, last, 32);
    case 2:
    case 6:
      return RoseF32(now, last, 24);
    case 9:
      return RoseF32(now, last, 24) || RoseF32(now, last, 28);
    default:
      return false;
  }
}

}  // namespace

bool ShouldWriteRecord(const korvane::SampleRecord& current, const korvane::SampleRecord& lastWritten,
                       std::uint64_t intervalTicks) {
  // With stamps 100 now and 150 before, the unsigned difference wraps to nearly 2^64 and passes
  // any ordinary interval.
  return current.Stamp() - lastWritten.Stamp() >= intervalTicks || TensionRose(current, lastWritten);
}

}  // namespace scrivo
