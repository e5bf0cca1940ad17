/*
 * Builds time stamps by adding scaled performance-counter differences to a system time taken once.
 * InitTimeBase, run by the constructor, takes both starting values; RefreshFrequencyIfDue later
 * replaces the scale alone. Writers copy the base, change it and store it whole under the lock,
 * while Stamp computes from a single lock-free copy.
 */
#include "Scrivo/acquisition/AcquisitionTimeBase.h"

#include <cmath>

#include "Scrivo/acquisition/ProcessorAffinity.h"

namespace scrivo {
namespace {

constexpr std::uint32_t kFrequencyRefreshMs = 60000;

// With 1e7 units of 100 ns in a second, a 2.5 MHz counter gives 4.0. Zero marks an unusable
// counter and sends Stamp to the system time.
double factorOf(std::int64_t frequency) {
  return frequency > 0 ? 1.0e7 / static_cast<double>(frequency) : 0.0;
}

}  // namespace

AcquisitionTimeBase::AcquisitionTimeBase(platform::Clock& clock) : m_clock(clock) { InitTimeBase(); }

void AcquisitionTimeBase::InitTimeBase() {
  PinToFirstProcessor();
  Base base;
  base.tickCount = m_clock.tickCount();
  base.systemTime = m_clock.systemTimeAsFileTime();
  base.counter = m_clock.performanceCounter();
  base.factor = factorOf(m_clock.performanceFrequency());
  std::lock_guard<std::mutex> guard(m_writeLock);
  m_base.store(base);
}

platform::FileTime AcquisitionTimeBase::Stamp() const {
  const Base base = m_base.load();
  if (base.factor <= 0.0) return m_clock.systemTimeAsFileTime();
  double offset = static_cast<double>(m_clock.performanceCounter() - base.counter) * base.factor;
  return static_cast<platform::FileTime>(static_cast<std::int64_t>(base.systemTime) +
                                         static_cast<std::int64_t>(std::trunc(offset)));
}

void AcquisitionTimeBase::RefreshFrequencyIfDue() {
  std::uint32_t now = m_clock.tickCount();
  // The unsigned difference survives the wrap of the tick count: base 0xFFFFFFF0 and now 0x10 give
  // 32.
  if (now - m_base.load().tickCount <= kFrequencyRefreshMs) return;  // as on most samples: no lock
  std::lock_guard<std::mutex> guard(m_writeLock);
  Base base = m_base.load();
  // Another caller may have advanced the base before the lock was taken.
  if (now - base.tickCount <= kFrequencyRefreshMs) return;
  base.tickCount += kFrequencyRefreshMs;
  double factor = factorOf(m_clock.performanceFrequency());
  // A failed frequency read keeps the previous factor.
  if (factor > 0.0) base.factor = factor;
  m_base.store(base);
}

double AcquisitionTimeBase::Factor() const { return m_base.load().factor; }

}  // namespace scrivo
