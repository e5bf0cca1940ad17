// The time window a graph shows and its fit to the data.
#include <cmath>

#include "KRReport/data/CReportData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/scale/AxisScale.h"

namespace krreport {

namespace {

// Unit 0 and unknown units count as seconds; unit 2 gives 3600 times kTicksPerSecond.
double ticksPerUnit(int timeUnit) {
  double seconds = 1.0;
  if (timeUnit == 1) seconds = 60.0;
  if (timeUnit == 2) seconds = 3600.0;
  if (timeUnit == 3) seconds = 86400.0;
  return seconds * static_cast<double>(CGraph::kTicksPerSecond);
}

std::int32_t wholeSeconds(std::int64_t ticks) {
  return static_cast<std::int32_t>(ticks / CGraph::kTicksPerSecond);
}

}  // namespace

// With an elapsed axis the window is a pair of offsets from the origin; with a clock axis the
// origin is itself the start.
FileTime64 CGraph::GetWindowStart() const {
  return m_bElapsed != 0 ? m_ftOrigin + static_cast<FileTime64>(m_nStartTicks) : m_ftOrigin;
}

FileTime64 CGraph::GetWindowEnd() const {
  return m_bElapsed != 0 ? m_ftOrigin + static_cast<FileTime64>(m_nStopTicks) : m_ftEnd;
}

// Fits in the axis's time unit rather than in ticks, so the rounding works on the numbers of that
// unit, then converts back and updates ticks, seconds and division count together.
void CGraph::FitTimeAxis(FileTime64 first, FileTime64 last) {
  if (m_pReportData == nullptr) return;
  std::int32_t count = m_nMaxXDivisions;
  const double T = ticksPerUnit(m_nTimeUnit);
  const double a = static_cast<double>(first) / T;
  const double b = static_cast<double>(last) / T;
  double step = 0.0;
  if (m_bElapsed == 0) {
    double lo = a, hi = b;
    // A clock window spans at least 60 units before rounding: 20 seconds of data in unit 0 are
    // widened to 60 seconds.
    if (b - a < 60.0) hi = a + 60.0;
    AutoScaleMaxDivisions(lo, hi, count, step);
    m_ftOrigin = static_cast<FileTime64>(lo * T);
    m_ftEnd = static_cast<FileTime64>(hi * T);
    m_nStartTicks = 0;
    m_nStopTicks = static_cast<std::int64_t>(m_ftEnd - m_ftOrigin);
    m_nStartSec = 0;
  } else {
    // An elapsed axis starts at the first sample unrounded, and just its length is fitted.
    m_ftOrigin = m_pReportData->m_ftFirst;
    double lo = 0.0;
    // A start the user set is kept, and the length runs from there: with data over 10 minutes and
    // a start at 2, hi is 8.
    double hi = m_bStartSet != 0 ? b - static_cast<double>(first + static_cast<FileTime64>(m_nStartTicks)) / T
                                 : b - a;
    AutoScaleMaxDivisions(lo, hi, count, step);
    const auto r = static_cast<FileTime64>(hi * T);
    if (m_bStartSet != 0) {
      // The length was measured from the set start, so the start is added back to get the end.
      m_ftEnd = m_ftOrigin + r + static_cast<FileTime64>(m_nStartTicks);
      m_nStopTicks = static_cast<std::int64_t>(m_ftEnd - m_ftOrigin);
    } else {
      m_nStartSec = 0;
      m_nStartTicks = 0;
      m_ftEnd = m_ftOrigin + r;
      m_nStopTicks = static_cast<std::int64_t>(r);
    }
  }
  m_nStopSec = wholeSeconds(m_nStopTicks);
  m_nXDivisions = count;
}

// Returns true when the window was refitted, which happens once data pass its end; until then the
// axis stands still.
bool CGraph::FollowLiveData() {
  if (m_pReportData == nullptr) return false;
  // Must come before GetWindowEnd, which adds the elapsed offset to the origin.
  if (static_cast<std::int64_t>(m_ftOrigin) <= 0) m_ftOrigin = m_pReportData->m_ftFirst;
  if (GetWindowEnd() >= m_pReportData->m_ftLast) return false;
  FitTimeAxis(m_pReportData->m_ftFirst, m_pReportData->m_ftLast);
  return true;
}

// Shows exactly the data's span, without the rounding of FitTimeAxis.
void CGraph::SetTimeRangeFromData() {
  if (m_pReportData == nullptr) return;
  const FileTime64 first = m_pReportData->m_ftFirst, last = m_pReportData->m_ftLast;
  m_ftOrigin = first;
  m_ftEnd = last;
  m_nXDivisions = m_nMaxXDivisions;
  m_nStartSec = 0;
  m_nStartTicks = 0;
  m_nStopTicks = static_cast<std::int64_t>(last - first);
  m_nStopSec = wholeSeconds(m_nStopTicks);
}

// The length is in ticks. Both the end time and the stop offset are set, so GetWindowEnd gives the
// same instant for clock and elapsed axes.
void CGraph::SetTimeWindow(std::int64_t length) {
  if (m_pReportData == nullptr) return;
  m_ftOrigin = m_pReportData->m_ftFirst;
  m_ftEnd = m_ftOrigin + static_cast<FileTime64>(length);
  m_nStartSec = 0;
  m_nStartTicks = 0;
  m_nStopTicks = length;
  m_nStopSec = wholeSeconds(length);
}

}  // namespace krreport
