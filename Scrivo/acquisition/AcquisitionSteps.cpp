#include "Scrivo/acquisition/AcquisitionSteps.h"

#include <array>
#include <cmath>

#include "Scrivo/acquisition/AnalogRange.h"
#include "Scrivo/acquisition/BoxConnection.h"

namespace scrivo {

AcquisitionSteps::AcquisitionSteps(const ChannelRanges& ranges, platform::Clock& clock,
                                   korvane::OHIDDevice::EventLog eventLog, platform::hid::Backend* backend)
    : m_ranges(ranges), m_timeBase(clock), m_link(korvane::AcquisitionBox(), std::move(eventLog), backend) {
  m_work.kind = korvane::kRawAcquisitionRecordKind;
  m_record.store(m_work);
}

bool AcquisitionSteps::ConnectBox() {
  return OpenBoxOrWait(m_link, [this] { return !m_bStopping.load(); });
}

void AcquisitionSteps::RequestStop() {
  m_bStopping = true;
  m_link.RequestStop();
}

bool AcquisitionSteps::AcquireReport() {
  std::uint16_t reportId = 0;
  if (!m_link.ReadInputReport(reportId)) return false;
  if (reportId != kAnalogReport && reportId != kCounterReport) return true;  // neither stamped nor published
  // Stamped as it came, before the decode: the clock's read then does not
  // wait for the decode's divisions, and the stamp's arithmetic overlaps them.
  m_work.stamp = m_timeBase.Stamp();
  if (reportId == kAnalogReport) {
    ParseAnalogReport();
  } else {
    ParseCounterReport();
  }
  PublishRawRecord();
  return true;
}

bool AcquisitionSteps::ParseAnalogReport() {
  std::uint32_t values[4] = {};
  if (!m_link.GetUsageValues(values, nullptr, kAnalogReport, 4)) return false;
  const ChannelRanges::Settings settings = m_ranges.Read();
  for (int i = 0; i < 4; ++i)
    m_work.analog[i] = ConvertAnalog(values[i], settings.ranges[i], settings.factors[i]);
  return true;
}

bool AcquisitionSteps::ParseCounterReport() {
  if (!m_link.GetUsageValues(m_work.count, nullptr, kCounterReport, 4)) return false;
  std::array<std::uint32_t, 4> counts;
  for (int i = 0; i < 4; ++i) {
    counts[i] = m_work.count[i];
    m_work.total[i] += counts[i];  // unsigned: wraps at 2^32
  }
  std::array<double, 4> rates = m_averaging.Step(counts);
  for (int i = 0; i < 4; ++i) m_work.rate[i] = rates[i];
  return true;
}

void AcquisitionSteps::ZeroNonFiniteAnalog(korvane::RawAcquisitionRecord& record) {
  for (float& value : record.analog) {
    if (!std::isfinite(value)) value = 0.0f;
  }
}

void AcquisitionSteps::PublishRawRecord() {
  ZeroNonFiniteAnalog(m_work);
  m_record.store(m_work);
  m_raw.Write(m_work, &m_bStopping);  // a stopped peer holding the lock must not hold up the shutdown
  // One writer: a store, not a locked increment.
  m_nPublished.store(m_nPublished.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

void AcquisitionSteps::GetRawRecord(korvane::RawAcquisitionRecord& out) const { out = m_record.load(); }

}  // namespace scrivo
