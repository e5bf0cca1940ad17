#pragma once
// The temperature of an RTD probe whose output is a frequency: a curve of
// (temperature, frequency) points supplied with the probe, read from its
// ".rtd" text file and followed segment by segment; without a curve, the
// probe's fixed cubic.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {
inline namespace calibration {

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
  // The non-empty comma-separated fields of one line of a curve file.
  static std::vector<std::string_view> Fields(std::string_view line);
  // The points of the file at a stored path; nullopt when it cannot be opened.
  static std::optional<std::vector<LINEARSPLINEPOINT_T>> ReadPoints(const std::string& path);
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

}  // namespace calibration
}  // namespace korvane
