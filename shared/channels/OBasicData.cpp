/*
 * Finds a channel's word in a raw record and damps values with a running sum over a ring of past
 * samples. A derived GetValue picks and decodes the word, then passes it to Average, which
 * overwrites the oldest sample and returns the sum divided by the length. One mutex guards ring,
 * sum, index and length together, so a resize cannot fall into the middle of an averaging step.
 */
#include "shared/channels/OBasicData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

namespace korvane {
inline namespace channels {

namespace {
constexpr int kRecordWords = static_cast<int>(sizeof(RawAcquisitionRecord) / 4);
}

int DampingRingLength(long long count) {
  return static_cast<int>(std::clamp<long long>(count, 1, kMaxDampingRing));
}

int DampingRingLengthForSpan(double seconds) {
  const double periods = seconds / kCounterPeriodSeconds;
  if (!(periods >= 1.0)) {  // also NaN
    return 1;
  }
  if (periods >= kMaxDampingRing) {
    return kMaxDampingRing;
  }
  // The range tests come first because converting a double that does not fit an int is undefined.
  // Example: 1 s is about 19.93 periods and gives 19 slots.
  return static_cast<int>(periods);  // truncates toward zero
}

OBasicData::OBasicData(int inputType, ChannelNumbering numbering)
    : m_nInputType(inputType), m_numbering(numbering) {}

double OBasicData::GetValue(const RawAcquisitionRecord&) { return 0.0; }

void OBasicData::SetChannel(int n) {
  const int highest = m_numbering == ChannelNumbering::WeightProgram ? 4 : 8;
  // 9 becomes 8, or 4 in the weight program's numbering; 5 to 8 pass unchanged in both.
  m_nChannel = n < 1 ? 1 : (n > 8 ? highest : n);
}

void OBasicData::ResizeAverage(int n) {
  const int length = DampingRingLength(n);
  std::vector<double> ring;
  try {
    // Allocated before the lock is taken, so Average() does not wait for it and a failure leaves
    // the state untouched.
    ring.resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    return;  // the previous ring stays
  }
  std::lock_guard<std::mutex> guard(m_lock);
  const double seed = !m_bPrimed ? 0.0 : (m_ring.empty() ? m_dLast : m_ring.front());
  std::fill(ring.begin(), ring.end(), seed);
  m_ring.swap(ring);
  m_nLength = length;
  m_nIndex = 0;
  m_dSum = length * seed;
}

int OBasicData::GetAverageLength() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_nLength;
}

double OBasicData::Average(double x) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_ring.empty()) {
    if (std::isfinite(x)) {
      m_dLast = x;
      m_bPrimed = true;
    }
    return m_dLast;
  }
  if (!std::isfinite(x)) {
    return m_bPrimed ? m_dSum / m_nLength : m_dLast;
  }
  if (!m_bPrimed) {
    std::fill(m_ring.begin(), m_ring.end(), x);
    m_dSum = m_nLength * x;
    m_nIndex = 0;
    m_bPrimed = true;
    return x;
  }
  double& slot = m_ring[static_cast<std::size_t>(m_nIndex)];
  // The cost does not depend on the ring length: slots 2, 4, 6 with sum 12 that take 8 at index 0
  // give 12 - 2 + 8 = 18, average 6.
  m_dSum = m_dSum - slot + x;
  slot = x;
  if (++m_nIndex == m_nLength) {
    m_nIndex = 0;
  }
  return m_dSum / m_nLength;
}

std::uint32_t OBasicData::RecordWord(const RawAcquisitionRecord& record, int index) {
  if (index < 0 || index >= kRecordWords) {
    throw std::out_of_range("raw record word out of range");
  }
  std::uint32_t word = 0;
  // memcpy reads the word without breaking alignment or aliasing rules.
  std::memcpy(&word, reinterpret_cast<const unsigned char*>(&record) + 4 * index, sizeof word);
  return word;
}

int OBasicData::WordOfChannel(int firstWord) const {
  const int c = std::clamp(m_nChannel, 1, 8);
  if (c <= 4 || m_numbering == ChannelNumbering::WeightProgram) {
    return firstWord + c - 1;
  }
  // With first word 3, channel 6 gives 3 + 6 - 5 = 4, the same word as channel 2.
  return firstWord + c - 5;  // the same input in the second box's record
}

}  // namespace channels
}  // namespace korvane
