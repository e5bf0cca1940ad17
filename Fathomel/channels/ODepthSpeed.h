#pragma once
// One encoder's counts turned into depth, line speed, direction and odometer.
// Counts that jump further than twice the counts of one metre are dropped and
// start a hold; the last 20 samples stay in a ring, over which the speed is
// taken. The caller holds the document lock around every call.

#include <array>
#include <cstdint>
#include <string>

#include "platform/time/Clock.h"

namespace fathomel {

struct RAWDATA_T {
  std::int32_t counts = 0;
  std::uint32_t dwLowDateTime = 0;
  std::uint32_t dwHighDateTime = 0;
};
static_assert(sizeof(RAWDATA_T) == 12);

enum Direction : std::uint32_t { kDepthDecreasing = 0, kStationary = 1, kDepthIncreasing = 2 };

class ODepthSpeed {
 public:
  static constexpr std::uint32_t kRingSize = 20;

  void AddSample(std::uint32_t counts, platform::FileTime stamp, std::uint32_t& holdCounter);
  // Ignores a scale that is not positive and finite: the channel keeps its
  // previous scale rather than dividing by zero in its jump check.
  void SetScale(double scale, double offset);
  std::uint32_t CountsForDepth(double depth) const;
  void SetFromPrimary(double depth, double speed);
  // The next sample is taken whatever its distance from the newest (after
  // the box came back).
  void Resync() { m_bResync = true; }

  // The count of the newest ring entry.
  std::int32_t LatestCounts() const { return m_aryRing[m_nRingIndex].counts; }
  const std::array<RAWDATA_T, kRingSize>& Ring() const { return m_aryRing; }

  bool m_bResync = true;
  bool m_bOdometerFrozen = false;
  double m_dOdometer = 0;
  std::string m_strOdometerLabel;
  double m_dOdometerFactor = 0;
  std::uint32_t m_nDirection = kStationary;
  double m_dDepth = 0;
  double m_dScale = 0;
  double m_dOffset = 0;
  double m_dDepthFactor = 0;
  std::string m_strDepthLabel;
  bool m_bReverse = false;
  std::uint32_t m_nMaxStep = 0;
  std::uint32_t m_nRingSize = kRingSize;
  double m_dSpeed = 0;
  double m_dSpeedFactor = 0;
  std::string m_strSpeedLabel;

 private:
  void ComputeSpeed();
  static std::uint32_t DirectionOf(double speed);

  std::array<RAWDATA_T, kRingSize> m_aryRing{};
  std::int32_t m_nRingIndex = 0;
};

// The low 24 bits: what the box's counters hold.
constexpr std::uint32_t To24Bits(std::uint32_t counts) { return counts & 0x00FFFFFFu; }

}  // namespace fathomel
