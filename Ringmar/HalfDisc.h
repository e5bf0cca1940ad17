#pragma once
// The half-disc window's geometry: radius and offset from the client size,
// the window region, where the gain slider sits, the mouse's hit codes and
// the drag arithmetic.

#include <vector>

namespace ringmar {

struct DiscPoint {
  int x = 0;
  int y = 0;
  bool operator==(const DiscPoint&) const = default;
};

struct SliderPlace {
  int left = 0;
  int width = 0;
  int bottom = 0;
  bool operator==(const SliderPlace&) const = default;
};

enum class HitCode { Interior = 0, Diagonal = 1, Vertical = 2, OtherDiagonal = 3 };

class HalfDisc {
 public:
  HalfDisc() = default;
  HalfDisc(int width, int height);

  int Radius() const { return m_nRadius; }
  int Offset() const { return m_nOffset; }
  // The base's centre in client coordinates: the origin of the scale.
  DiscPoint Centre() const { return {m_nOffset + m_nRadius, m_nRadius}; }
  // The upper half circle from 180 down to 0 degrees; the closing edge is the base.
  const std::vector<DiscPoint>& Region() const { return m_region; }
  SliderPlace Slider() const;
  HitCode Hit(int x, int y) const;
  // Distance of a client point from the base's centre, truncated.
  int Distance(int x, int y) const;

 private:
  int m_nRadius = 0;
  int m_nOffset = 0;
  std::vector<DiscPoint> m_region;
};

// A move follows the mouse, the horizontal part rounded down to 8 pixels.
DiscPoint MoveStep(int dx, int dy);
// How much every side of the window grows while resizing; 0 when the
// distance is below the minimum radius (that resize is ignored).
int ResizeGrowth(int distance, int radius, int minimumRadius);

}  // namespace ringmar
