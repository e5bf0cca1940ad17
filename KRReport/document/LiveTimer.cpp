#include "KRReport/document/LiveTimer.h"

#include <algorithm>
#include <cmath>

namespace krreport {
namespace {

constexpr int kTicksPerSecond = 1000 / LiveTimer::kTickMilliseconds;
// A day's ticks, 1,728,000, which fits an int.
constexpr double kMostTicks = 86400.0 * kTicksPerSecond;

}  // namespace

// 0.12 s gives 2.4 and so 2 ticks; 0.01 s gives 0.2, raised to 1. Clamping comes before the cast
// to keep it in range.
int LiveTimer::TicksPerSample(double sampleInterval) {
  if (!std::isfinite(sampleInterval)) return 1;
  const double ticks = std::trunc(std::clamp(sampleInterval * kTicksPerSecond, 1.0, kMostTicks));
  return static_cast<int>(ticks);
}

LiveTimer::LiveTimer(std::function<void()> sample, std::function<void()> refresh, QObject* parent)
    : QObject(parent), m_sample(std::move(sample)), m_refresh(std::move(refresh)) {
  m_timer.setInterval(kTickMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &LiveTimer::Tick);
}

void LiveTimer::Start(double sampleInterval) {
  m_nTicksPerSample = TicksPerSample(sampleInterval);
  // Counting restarts, so the first sample comes one whole interval after the start.
  m_nTick = 0;
  m_timer.start();
}

void LiveTimer::Stop() { m_timer.stop(); }

void LiveTimer::Tick() {
  ++m_nTick;
  // Sampling goes first, so a refresh on the same tick follows the new sample.
  if (m_nTick % m_nTicksPerSample == 0 && m_sample) m_sample();
  if (m_nTick % kTicksPerRefresh == 0 && m_refresh) m_refresh();
}

}  // namespace krreport
