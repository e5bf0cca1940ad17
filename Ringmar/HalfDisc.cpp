/*
 * Derives a half disc from the client size once, in the constructor, and answers slider, distance
 * and hit questions from the stored radius and offset. Hit measures from the base's centre with y
 * turned upward; MoveStep and ResizeGrowth are plain arithmetic that needs no disc.
 */
#include "Ringmar/HalfDisc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ringmar {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr int kMoveGrid = 8;

}  // namespace

HalfDisc::HalfDisc(int width, int height) {
  const bool flat = height < width / 2;
  m_nRadius = flat ? height : width / 2;
  m_nOffset = std::max((width - 2 * m_nRadius) / 2, 0);
  const int n = flat ? 2 * m_nRadius : width;
  // Without a positive step count the region stays empty, and the loop below never divides by
  // zero.
  if (n <= 0) return;
  m_region.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = (180.0 - 180.0 * i / n) * kDegree;
    m_region.push_back({static_cast<int>((std::cos(a) + 1) * m_nRadius + m_nOffset),
                        static_cast<int>(m_nRadius - m_nRadius * std::sin(a))});
  }
}

SliderPlace HalfDisc::Slider() const {
  return {m_nOffset + m_nRadius / 2, m_nRadius, static_cast<int>(0.95 * m_nRadius)};
}

int HalfDisc::Distance(int x, int y) const {
  const DiscPoint c = Centre();
  return static_cast<int>(std::hypot(x - c.x, c.y - y));
}

HitCode HalfDisc::Hit(int x, int y) const {
  const int px = x - m_nOffset - m_nRadius;
  const int py = m_nRadius - y;
  const int d = Distance(x, y);
  // The edge band widens with distance, from 0 at the centre to at most 10 pixels: d = 198 gives
  // 9.
  const int e = std::min(d / 20, 10);
  if (e < m_nRadius - d && e < py) return HitCode::Interior;
  if (py <= e + 5 || (-e - 5 < px && px < e + 5)) return HitCode::Vertical;
  if ((px < 0 && py > 0) || (py < 0 && px >= 0)) return HitCode::OtherDiagonal;
  return HitCode::Diagonal;
}

DiscPoint MoveStep(int dx, int dy) {
  // Floor, not integer division, so that -1 becomes -8 and not 0.
  const int snapped = static_cast<int>(std::floor(static_cast<double>(dx) / kMoveGrid)) * kMoveGrid;
  return {snapped, dy};
}

int ResizeGrowth(int distance, int radius, int minimumRadius) {
  return distance >= minimumRadius ? distance - radius : 0;
}

}  // namespace ringmar
