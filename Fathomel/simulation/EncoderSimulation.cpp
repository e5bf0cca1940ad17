/*
 * Works out two counters and one shared sequence number from the clock at the moment of each read,
 * so nothing runs in the background. Read first waits until the period since the latest read of
 * either counter has passed, then advances the wanted counter and the sequence. Switch restarts
 * the timing when the simulation goes on. One mutex guards the state that setters and readers
 * share.
 */
#include "Fathomel/simulation/EncoderSimulation.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace fathomel {
namespace {

constexpr platform::FileTime kReadPeriod = 500000;  // 50 ms in 100 ns units
constexpr double kUnitsPerMinute = 600000000.0;
constexpr platform::FileTime kUnitsPerSequenceStep = 2500;  // 0.25 ms

void SleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Counts wrap modulo 2^32 as the box's counter does, in both directions.
std::uint32_t Wrapped(double counter) {
  // fmod keeps the sign of its first argument, so a negative remainder is lifted by 2^32: -1
  // becomes 4294967295.
  const double wrapped = std::fmod(std::trunc(counter), 4294967296.0);
  return static_cast<std::uint32_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped);
}

}  // namespace

EncoderSimulation::EncoderSimulation(Sleep sleep) : m_sleep(sleep != nullptr ? sleep : SleepMs) {}

bool EncoderSimulation::IsOn() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_bOn;
}

void EncoderSimulation::Switch(bool on, std::uint32_t productId) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Only the change from off to on restarts the timing, so the time spent off adds no counts. The
  // counters keep their values.
  if (on && !m_bOn) {
    const platform::FileTime now = platform::clock().systemTimeAsFileTime();
    m_aryLastRead = {now, now};
    m_lastAnyRead = now;
  }
  m_bOn = on;
  m_nProductId = productId;
}

std::uint32_t EncoderSimulation::ProductId() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_nProductId;
}

void EncoderSimulation::SetSpeed(std::int32_t countsPerMinute) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Read applies the speed in force when it runs to the whole time since that counter's last read.
  m_nSpeed = countsPerMinute;
}

std::int32_t EncoderSimulation::Speed() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_nSpeed;
}

void EncoderSimulation::SetLineSpeed(double metresPerMinute) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_dLineSpeed = metresPerMinute;
}

double EncoderSimulation::LineSpeed() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_dLineSpeed;
}

// A counter's stamps come from the 8-bit sequence, which wraps every 64 ms:
// with two encoders read in turn, each counter must be read within that, so
// the reads come twice as often and each counter is read every 50 ms.
platform::FileTime EncoderSimulation::ReadPeriod() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_nProductId == 2 ? kReadPeriod / 2 : kReadPeriod;
}

int EncoderSimulation::CounterOf(std::uint16_t usage) {
  if (usage == 0x20) return 0;
  if (usage == 0x80) return 1;
  return -1;
}

bool EncoderSimulation::Read(std::uint16_t usage, std::uint32_t& value, std::uint8_t* sequence) {
  const int counter = CounterOf(usage);
  if (counter < 0) return false;
  platform::Clock& clock = platform::clock();
  platform::FileTime now = clock.systemTimeAsFileTime();
  platform::FileTime last = 0;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    last = m_lastAnyRead;
  }
  // ReadPeriod takes m_lock itself and std::mutex is not recursive, so the lock above must be
  // released first. The sleep runs unlocked too, so setters need not wait for it.
  const platform::FileTime period = ReadPeriod();
  if (now < last + period) {
    // Rounded up to whole milliseconds: 120001 units left give 13 ms, not 12.
    m_sleep(static_cast<std::uint32_t>((last + period - now + 9999) / 10000));
    now = clock.systemTimeAsFileTime();
  }
  std::lock_guard<std::mutex> guard(m_lock);
  // A clock that went back counts as no time.
  const platform::FileTime elapsed = now > m_aryLastRead[counter] ? now - m_aryLastRead[counter] : 0;
  const platform::FileTime sinceAny = now > m_lastAnyRead ? now - m_lastAnyRead : 0;
  m_aryLastRead[counter] = now;
  m_lastAnyRead = now;
  // At 60000 counts per minute, 50 ms (500000 units) adds 50 counts. The sum stays a double, so
  // fractions of a count carry over.
  m_aryCounters[counter] += static_cast<double>(m_nSpeed) * static_cast<double>(elapsed) / kUnitsPerMinute;
  value = Wrapped(m_aryCounters[counter]);
  // Both counters share the sequence, so it follows the time since any read: 50 ms is 200 steps,
  // and 250 + 200 wraps to 194.
  m_nSequence = static_cast<std::uint8_t>(m_nSequence + sinceAny / kUnitsPerSequenceStep);
  if (sequence != nullptr) *sequence = m_nSequence;
  return true;
}

bool EncoderSimulation::Write(std::uint16_t usage, std::uint32_t value) {
  const int counter = CounterOf(usage);
  if (counter < 0) return false;
  std::lock_guard<std::mutex> guard(m_lock);
  m_aryCounters[counter] = static_cast<double>(value);
  return true;
}

}  // namespace fathomel
