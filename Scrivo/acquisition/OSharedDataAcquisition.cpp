// The acquisition thread and the A/D range setting of the engine.

#include <cmath>
#include <cstdio>

#include "Scrivo/acquisition/AnalogRange.h"
#include "Scrivo/acquisition/OSharedData.h"
#include "Scrivo/acquisition/ProcessorAffinity.h"
#include "platform/prompter/Prompter.h"

namespace scrivo {
namespace {

constexpr auto kBoxPollPeriod = std::chrono::milliseconds(20);
constexpr auto kSupervisorPollPeriod = std::chrono::milliseconds(100);
constexpr auto kSettleAfterRanges = std::chrono::milliseconds(100);
constexpr std::uint16_t kRangeReport = 64;

}  // namespace

// ---------------------------------------------------------------------------
// Acquisition

void OSharedData::AcquisitionLoop() {
  ReleaseProcessorPin();
  if (ConnectBox()) {
    // The ranges reach the box before any report is used.
    StartRangeSetting();
    while (m_bAcquisitionRunning && RangeSettingRunning()) std::this_thread::sleep_for(kSupervisorPollPeriod);
    if (m_bAcquisitionRunning) std::this_thread::sleep_for(kSettleAfterRanges);
    while (m_bAcquisitionRunning) AcquireReport();
  }
  m_link.Close();
  m_bAcquisitionAlive = false;
}

bool OSharedData::ConnectBox() {
  std::uint32_t productId = 0;
  if (m_link.Open(OHIDDevice::kKorvaneVendorId, productId)) return true;
  platform::messageBox(kBoxNotConnected, platform::mb::OK);
  m_link.StartReconnect();
  while (!m_link.IsOpen() && !Stopping()) std::this_thread::sleep_for(kBoxPollPeriod);
  return m_link.IsOpen() && !Stopping();
}

bool OSharedData::AcquireReport() {
  std::uint16_t reportId = 0;
  if (!m_link.ReadInputReport(reportId)) return false;
  if (reportId == kAnalogReport) {
    ParseAnalogReport();
  } else if (reportId == kCounterReport) {
    ParseCounterReport();
  } else {
    return true;  // neither stamped nor published
  }
  PublishRawRecord();
  return true;
}

bool OSharedData::ParseAnalogReport() {
  std::uint32_t values[4] = {};
  if (!m_link.GetUsageValues(values, nullptr, kAnalogReport, 4)) return false;
  std::array<std::uint32_t, 4> ranges;
  std::array<double, 4> factors;
  {
    std::lock_guard<std::mutex> guard(m_rangeLock);
    ranges = m_nRange;
    factors = m_dFactor;
  }
  for (int i = 0; i < 4; ++i) m_work.analog[i] = ConvertAnalog(values[i], ranges[i], factors[i]);
  return true;
}

bool OSharedData::ParseCounterReport() {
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

void OSharedData::ZeroNonFiniteAnalog(korvane::RawAcquisitionRecord& record) {
  for (float& value : record.analog) {
    if (!std::isfinite(value)) value = 0.0f;
  }
}

void OSharedData::PublishRawRecord() {
  m_work.stamp = Stamp();
  ZeroNonFiniteAnalog(m_work);
  {
    std::lock_guard<std::mutex> guard(m_recordLock);
    m_record = m_work;
  }
  m_raw.Write(m_work, &m_bStopping);  // a stopped peer holding the lock must not hold up Shutdown
  ++m_nPublished;
}

// ---------------------------------------------------------------------------
// A/D range setting: one supervisor at a time; a request that comes while it
// runs makes it run once more with the ranges of that moment.

bool OSharedData::RangeSettingRunning() const {
  std::lock_guard<std::mutex> guard(m_supervisorLock);
  return m_bSupervisorAlive;
}

void OSharedData::StartRangeSetting() {
  std::thread finished;
  {
    std::lock_guard<std::mutex> guard(m_supervisorLock);
    if (Stopping()) return;
    m_bRangesRequested = true;
    if (m_bSupervisorAlive) return;
    finished = std::move(m_supervisorThread);
    m_bSupervisorAlive = true;
    m_supervisorThread = std::thread([this] { RangeSupervisor(); });
  }
  if (finished.joinable()) finished.join();  // it has cleared its mark: it is at its end
}

void OSharedData::RangeSupervisor() {
  ReleaseProcessorPin();
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(m_supervisorLock);
      if (Stopping() || !m_bRangesRequested) {
        m_bSupervisorAlive = false;
        return;
      }
      m_bRangesRequested = false;
    }
    SuperviseRangeSetting();
  }
}

void OSharedData::SuperviseRangeSetting() {
  // A writer left from an earlier setting writes older ranges: it makes way.
  if (m_bRangeWriterAlive) {
    Log("clean SetA2D thread");
    StopRangeWriter();
  }
  m_bRangesWritten = false;
  StartRangeWriter();
  for (int retries = 0; !m_bRangesWritten;) {
    if (retries == kRangeWriteRetries) {
      Log("SetA2DRange failed");
      return;
    }
    if (WaitFor([this] { return m_bRangesWritten.load(); }, m_services.rangeWriteWait)) break;
    if (Stopping()) return;
    if (m_bRangeWriterAlive) {
      Log("clean SetA2D thread");
      StopRangeWriter();
    }
    ++retries;
    StartRangeWriter();
  }
  Log("SetA2DRange Ok");
}

void OSharedData::StartRangeWriter() {
  if (m_writerThread.joinable()) m_writerThread.join();  // ended, or stopped just before
  if (Stopping()) return;
  m_bRangeWriterRunning = true;
  m_bRangeWriterAlive = true;
  m_writerThread = std::thread([this] { WriteRanges(); });
}

void OSharedData::StopRangeWriter() {
  // The writer's steps are bounded (a write pauses 100 ms and waits at most
  // 1 s; its other waits poll the run flag), so it is joined, never dropped.
  m_bRangeWriterRunning = false;
  if (m_writerThread.joinable()) m_writerThread.join();
}

void OSharedData::WriteRanges() {
  ReleaseProcessorPin();
  auto running = [this] { return m_bRangeWriterRunning.load() && !Stopping(); };
  {
    OHIDDevice link(m_services.eventLog, m_services.backend);
    std::uint32_t productId = 0;
    bool open = link.Open(OHIDDevice::kKorvaneVendorId, productId);
    if (!open) {
      platform::messageBox(kBoxNotConnected, platform::mb::OK);
      link.StartReconnect();
      while (running() && !link.IsOpen()) std::this_thread::sleep_for(kBoxPollPeriod);
      open = running() && link.IsOpen();
    }
    if (open) {
      bool all = true;
      for (int i = 0; i < 4 && all; ++i) {
        if (!running()) {
          all = false;
          break;
        }
        std::uint32_t range;
        {
          std::lock_guard<std::mutex> guard(m_rangeLock);
          range = m_nRange[i];
          m_dFactor[i] = RangeFactor(range);
        }
        if (!link.WriteUsageValue(RangeCommand(range, static_cast<std::uint32_t>(i)), kRangeReport)) {
          char text[64];
          std::snprintf(text, sizeof text, "Writing to Korvane failed chn: %d", i);
          Log(text);
          all = false;
        }
      }
      m_bRangesWritten = all;
    }
  }
  m_bRangeWriterAlive = false;
}

}  // namespace scrivo
