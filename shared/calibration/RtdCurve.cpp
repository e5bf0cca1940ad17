/*
 * Converts a probe frequency to a temperature along straight lines between curve points, or by a
 * fixed cubic while fewer than two points are held. File text is cut into points, neighbours are
 * checked for equal frequencies, and each segment's slope and intercept are stored in the point
 * that starts it. Only then does the new list replace the current curve, so a refused one changes
 * nothing. Lookups walk the points in list order without sorting them, which relies on ascending
 * frequencies.
 */
#include "shared/calibration/RtdCurve.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/files/BoundedFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/CLocaleText.h"
#include "shared/files/FileSizeLimits.h"

namespace korvane {
inline namespace calibration {
namespace {

constexpr int kHeaderLines = 6;

}  // namespace

std::vector<std::string_view> RtdCurve::Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      comma = line.size();
    }
    // Empty fields are dropped and later ones move up: "10,,2500" gives the two fields 10 and
    // 2500.
    if (comma > start) {
      fields.push_back(line.substr(start, comma - start));
    }
    start = comma + 1;
  }
  return fields;
}

namespace {

// A decimal number with leading blanks; what follows it is ignored, and a
// field without a number reads 0.
double LeadingNumber(std::string_view field) { return platform::atofC(std::string(field)); }

// Only neighbours form a segment, so only they are compared, and exactly: a tiny difference still
// passes.
bool NeighboursShareFrequency(const std::vector<LINEARSPLINEPOINT_T>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].dFrequency == points[i - 1].dFrequency) {
      return true;
    }
  }
  return false;
}

void ComputeSegments(std::vector<LINEARSPLINEPOINT_T>& points) {
  if (points.size() < 2) {
    return;
  }
  // Example: 0 degC at 1000 Hz and 10 degC at 1500 Hz give slope 10 / 500 = 0.02 and intercept 10
  // - 1500 * 0.02 = -20, so 1250 Hz reads 5 degC.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const LINEARSPLINEPOINT_T& next = points[i + 1];
    const double slope =
        (next.dTemperature - points[i].dTemperature) / (next.dFrequency - points[i].dFrequency);
    points[i].dSlope = slope;
    points[i].dIntercept = next.dTemperature - next.dFrequency * slope;
  }
  // No segment starts at the last point. It repeats the line before it, so that SegmentFor can
  // return the last index and extrapolate beyond the curve.
  points.back().dSlope = points[points.size() - 2].dSlope;
  points.back().dIntercept = points[points.size() - 2].dIntercept;
}

}  // namespace

std::vector<LINEARSPLINEPOINT_T> RtdCurve::ParsePoints(std::string_view text) {
  std::vector<LINEARSPLINEPOINT_T> points;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    start = end + 1;
    // Counted before any line is judged, so blank lines at the top are among the six.
    if (++lineNumber <= kHeaderLines) {
      continue;
    }
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < 2) {
      continue;
    }
    LINEARSPLINEPOINT_T point;
    point.dTemperature = LeadingNumber(fields[0]);
    point.dFrequency = LeadingNumber(fields[1]);
    points.push_back(point);
  }
  return points;
}

std::optional<std::vector<LINEARSPLINEPOINT_T>> RtdCurve::ReadPoints(const std::string& path) {
  std::string text;
  if (!platform::readFileBounded(platform::nativePath(path), kCalibrationFileLimit, text).ok()) {
    return std::nullopt;
  }
  return ParsePoints(text);
}

RtdCurve::ReadResult RtdCurve::ReadFile(const std::string& path) {
  std::optional<std::vector<LINEARSPLINEPOINT_T>> points = ReadPoints(path);
  if (!points) {
    return ReadResult::NotOpened;
  }
  return SetPoints(std::move(*points));
}

// Works on its own copy of the points. An empty or one-point list is accepted too; HasCurve() is
// then false and Temperature() falls back to the cubic.
RtdCurve::ReadResult RtdCurve::SetPoints(std::vector<LINEARSPLINEPOINT_T> points) {
  // Two points at one frequency would make a segment's slope a division by zero.
  if (NeighboursShareFrequency(points)) {
    return ReadResult::EqualFrequencies;
  }
  ComputeSegments(points);
  m_aryPoints = std::move(points);
  return ReadResult::Read;
}

// With points at 1000, 1500 and 2000 Hz, 900 gives index 0, 1500 gives index 1 (a point belongs to
// the segment it starts) and 2500 keeps the preset last index. front() needs a point to exist,
// which is why Temperature() asks HasCurve() first.
SegmentLine RtdCurve::SegmentFor(double frequency) const {
  std::size_t index = 0;
  if (frequency > m_aryPoints.front().dFrequency) {
    index = m_aryPoints.size() - 1;
    for (std::size_t i = 1; i < m_aryPoints.size(); ++i) {
      if (m_aryPoints[i].dFrequency > frequency) {
        index = i - 1;
        break;
      }
    }
  }
  return {m_aryPoints[index].dSlope, m_aryPoints[index].dIntercept};
}

double RtdCurve::Temperature(double frequency) const {
  if (!HasCurve()) {
    return CubicTemperature(frequency);
  }
  const SegmentLine line = SegmentFor(frequency);
  return frequency * line.slope + line.intercept;
}

double RtdCurve::CubicTemperature(double f) {
  // Takes Hz and gives degC: 10000 Hz comes to about -4.53.
  return 3.22859273e-13 * f * f * f - 2.06464306e-8 * f * f + 0.00284924526 * f - 31.2832881;
}

}  // namespace calibration
}  // namespace korvane
