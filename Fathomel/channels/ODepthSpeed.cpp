/*
 * Turns raw encoder counts into depth, travelled distance, speed and direction. AddSample checks a
 * count against the newest ring entry and stores it; depth then comes from the count itself, the
 * odometer from the step and the speed from the two ends of the ring. SetScale has to come first,
 * because the scale and the jump limit start at 0. CountsForDepth runs the depth formula
 * backwards.
 */
#include "Fathomel/channels/ODepthSpeed.h"

#include <cmath>
#include <cstdlib>

namespace fathomel {
namespace {

constexpr double kFileTimeUnitsPerMinute = 600000000.0;

platform::FileTime StampOf(const RAWDATA_T& entry) {
  return (static_cast<platform::FileTime>(entry.dwHighDateTime) << 32) | entry.dwLowDateTime;
}

}  // namespace

void ODepthSpeed::AddSample(std::uint32_t counts, platform::FileTime stamp, std::uint32_t& holdCounter) {
  const std::uint32_t c = m_bReverse ? To24Bits(0u - counts) : counts;
  bool stepTaken = false;
  std::int32_t d = 0;
  if (holdCounter == 0 && !m_bResync) {
    d = static_cast<std::int32_t>(c - static_cast<std::uint32_t>(m_aryRing[m_nRingIndex].counts));
    const std::uint32_t magnitude =
        d < 0 ? 0u - static_cast<std::uint32_t>(d) : static_cast<std::uint32_t>(d);
    // With a scale of 0.25 m_nMaxStep is 4: a step of 8 passes, while 9 is dropped and starts a
    // hold of 20 + 3 = 23.
    if (magnitude > 2u * m_nMaxStep) {
      holdCounter = m_nRingSize + 3;
      return;
    }
    stepTaken = true;
  }
  m_nRingIndex = (m_nRingIndex + 1) % static_cast<std::int32_t>(kRingSize);
  m_bResync = false;
  RAWDATA_T& newest = m_aryRing[m_nRingIndex];
  newest.counts = static_cast<std::int32_t>(c);
  newest.dwLowDateTime = static_cast<std::uint32_t>(stamp);
  newest.dwHighDateTime = static_cast<std::uint32_t>(stamp >> 32);
  // During a hold samples enter the ring unchecked, but depth, odometer and speed stay as they
  // were.
  if (holdCounter != 0) return;
  m_dDepth = static_cast<double>(c) * m_dScale + m_dOffset;
  // Movement in either direction adds up. After a resync there is no step, so the distance to the
  // older entry is not counted.
  if (!m_bOdometerFrozen && stepTaken) m_dOdometer += std::fabs(static_cast<double>(d)) * m_dScale;
  ComputeSpeed();
}

void ODepthSpeed::ComputeSpeed() {
  const RAWDATA_T& newest = m_aryRing[m_nRingIndex];
  const RAWDATA_T& oldest = m_aryRing[(m_nRingIndex + 1) % static_cast<std::int32_t>(kRingSize)];
  const auto dc = static_cast<std::int32_t>(static_cast<std::uint32_t>(newest.counts) -
                                            static_cast<std::uint32_t>(oldest.counts));
  const auto dt = static_cast<std::int64_t>(StampOf(newest) - StampOf(oldest));
  // Example: 40 counts in 10,000,000 time units (one second) at a scale of 0.25 give 600 per
  // minute. Equal or backward stamps give 0.
  m_dSpeed = (dc != 0 && dt > 0) ? dc * m_dScale * kFileTimeUnitsPerMinute / static_cast<double>(dt) : 0.0;
  m_nDirection = DirectionOf(m_dSpeed);
}

std::uint32_t ODepthSpeed::DirectionOf(double speed) {
  if (speed > 0) return kDepthIncreasing;
  if (speed < 0) return kDepthDecreasing;
  return kStationary;
}

void ODepthSpeed::SetScale(double scale, double offset) {
  // The negated test also refuses NaN. The offset then stays unchanged too.
  if (!(scale > 0) || !std::isfinite(scale)) return;
  m_dScale = scale;
  m_dOffset = offset;
  const double step = 1.0 / scale;
  // Limited first, because converting a double beyond the 32-bit range is undefined.
  m_nMaxStep = step >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(step);
}

std::uint32_t ODepthSpeed::CountsForDepth(double depth) const {
  const double exact = m_dScale > 0 ? (depth - m_dOffset) / m_dScale : 0.0;
  // Truncated toward zero to a signed 32-bit count; beyond its range the
  // nearest end (the box keeps 24 bits of it in any case).
  std::int32_t c = 0;
  if (std::isfinite(exact)) {
    c = exact >= 2147483647.0    ? INT32_MAX
        : exact <= -2147483648.0 ? INT32_MIN
                                 : static_cast<std::int32_t>(exact);
  }
  std::uint32_t counts = static_cast<std::uint32_t>(c);
  // AddSample negates again when reading: 32 is written as 0xFFFFE0 and comes back as 32.
  if (m_bReverse) counts = 0u - counts;
  return To24Bits(counts);
}

void ODepthSpeed::SetFromPrimary(double depth, double speed) {
  m_dDepth = depth;
  m_dSpeed = speed;
  m_nDirection = DirectionOf(speed);
}

}  // namespace fathomel
