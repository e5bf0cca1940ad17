#pragma once
// The steps of the acquisition thread, one report at a time: open the box,
// read a report, stamp the raw acquisition record by the time base as the
// report came, decode an analog report to volts by the channels' ranges or a
// counter report to counts, totals and averaged rates, then publish the
// record in the raw block. The
// acquisition thread is the only one that runs the steps; other threads take
// consistent copies of the record (GetRawRecord) and stamps (TimeBase).

#include <atomic>
#include <cstdint>

#include "Scrivo/acquisition/AcquisitionTimeBase.h"
#include "Scrivo/acquisition/ChannelRanges.h"
#include "Scrivo/acquisition/CounterAveraging.h"
#include "platform/threads/SeqLocked.h"
#include "platform/time/Clock.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/devices/OHIDDevice.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace scrivo {

class AcquisitionSteps {
 public:
  static constexpr std::uint16_t kAnalogReport = 64;
  static constexpr std::uint16_t kCounterReport = 96;

  // Takes the time base on the calling thread.
  AcquisitionSteps(const ChannelRanges& ranges, platform::Clock& clock,
                   korvane::OHIDDevice::EventLog eventLog, platform::hid::Backend* backend);
  AcquisitionSteps(const AcquisitionSteps&) = delete;
  AcquisitionSteps& operator=(const AcquisitionSteps&) = delete;

  void CreateRawBlock() { m_raw.Create(); }
  void CloseRawBlock() { m_raw.Close(); }

  // Opens the box; when it is absent, tells the operator and waits for the
  // reconnect until it comes or RequestStop. True when open.
  bool ConnectBox();
  // Reads one report; an analog or counter report updates, stamps and
  // publishes the record. False when no report was read.
  bool AcquireReport();
  bool ParseAnalogReport();
  bool ParseCounterReport();
  static void ZeroNonFiniteAnalog(korvane::RawAcquisitionRecord& record);

  // Ends ConnectBox's wait and every wait of the box link; final.
  void RequestStop();
  void CloseBox() { m_link.Close(); }
  bool BoxConnected() const { return m_link.IsOpen(); }

  // One consistent copy of the current raw acquisition record.
  void GetRawRecord(korvane::RawAcquisitionRecord& out) const;
  // How many raw records have been published since construction.
  std::uint64_t PublishedRecords() const { return m_nPublished.load(); }

  AcquisitionTimeBase& TimeBase() { return m_timeBase; }
  const AcquisitionTimeBase& TimeBase() const { return m_timeBase; }
  CounterAveraging& Averaging() { return m_averaging; }
  const CounterAveraging& Averaging() const { return m_averaging; }

 private:
  void PublishRawRecord();

  const ChannelRanges& m_ranges;
  AcquisitionTimeBase m_timeBase;
  CounterAveraging m_averaging;
  korvane::CSharedUnprocessedKorvane m_raw{0};
  std::atomic<bool> m_bStopping{false};

  // Copied by other threads without a lock: a report must not wait for them.
  platform::SeqLocked<korvane::RawAcquisitionRecord> m_record;
  korvane::RawAcquisitionRecord m_work;        // the acquisition thread's own copy
  std::atomic<std::uint64_t> m_nPublished{0};  // written by the acquisition thread alone

  korvane::OHIDDevice m_link;
};

}  // namespace scrivo
