#pragma once
// The temperature of an RTD probe whose output is a frequency: a curve of
// (temperature, frequency) points supplied with the probe, read from its
// ".rtd" text file and followed segment by segment; without a curve, the
// probe's fixed cubic.

#include <string>
#include <string_view>
#include <vector>

namespace calorin {

struct LINEARSPLINEPOINT_T {
  double dTemperature = 0;  // degC
  double dFrequency = 0;    // Hz
  double dUnused = 0;
  double dSlope = 0;  // of the segment that starts here: temperature = slope * frequency + intercept
  double dIntercept = 0;
};

struct SegmentLine {
  double slope = 0;
  double intercept = 0;
};

class RtdCurve {
 public:
  enum class ReadResult {
    Read,
    NotOpened,        // the current curve stays
    EqualFrequencies  // two neighbouring points share a frequency; the current curve stays
  };

  // The points of a curve file's text: six header lines skipped, then one
  // point from each line with at least two comma-separated fields.
  static std::vector<LINEARSPLINEPOINT_T> ParsePoints(std::string_view text);
  // Reads a stored path; the segments are computed on success.
  ReadResult ReadFile(const std::string& path);
  // Takes points and computes their segments; EqualFrequencies refuses them.
  ReadResult SetPoints(std::vector<LINEARSPLINEPOINT_T> points);
  void Clear() { m_aryPoints.clear(); }

  bool HasCurve() const { return m_aryPoints.size() >= 2; }
  const std::vector<LINEARSPLINEPOINT_T>& Points() const { return m_aryPoints; }

  // The segment a frequency falls in: the first below the first point, the
  // last above the last one. Only with a curve.
  SegmentLine SegmentFor(double frequency) const;
  // The curve's temperature, or the cubic without a curve.
  double Temperature(double frequency) const;
  static double CubicTemperature(double frequency);

 private:
  std::vector<LINEARSPLINEPOINT_T> m_aryPoints;
};

}  // namespace calorin
