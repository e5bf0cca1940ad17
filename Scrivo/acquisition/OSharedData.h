#pragma once
// The logger's acquisition engine: the link to the acquisition box and the
// acquisition thread that turns its reports into the raw acquisition record
// and publishes it in the raw block; the A/D range setting of the analog
// channels (range supervisor and writer threads); the moving average of the
// counter rates; the time base that stamps every record; one object per
// shared block; the range requests of other programs; and the per-data-type
// sample readers and publishers. Threads stop by their run flags and are
// joined (docs/acquisition.md).

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Scrivo/acquisition/AcquisitionTimeBase.h"
#include "Scrivo/acquisition/CounterAveraging.h"
#include "platform/files/Archive.h"
#include "platform/time/Clock.h"
#include "shared/blocks/CSharedFlow.h"
#include "shared/blocks/CSharedTach.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedDepth.h"
#include "shared/blocks/OSharedLineThick.h"
#include "shared/blocks/OSharedLineThickness.h"
#include "shared/blocks/OSharedPressure.h"
#include "shared/blocks/OSharedTemperature.h"
#include "shared/blocks/OSharedWeight.h"
#include "shared/devices/OHIDDevice.h"
#include "shared/records/RawAcquisitionRecord.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

class OSharedData {
 public:
  using EventLog = std::function<void(const std::string&)>;
  // Sends WM_COPYDATA with an empty block to the top-level window titled so, if any.
  using CopyDataInvitation = std::function<void(const std::string& windowTitle)>;

  struct Services {
    EventLog eventLog;               // the logger's event file
    CopyDataInvitation invite;       // none: no invitation is sent
    platform::Clock* clock = nullptr;             // none: the process's clock
    platform::hid::Backend* backend = nullptr;    // none: the process's HID backend
    // How long the range supervisor waits for a writer before it starts another.
    std::chrono::milliseconds rangeWriteWait{5000};
  };

  // One block that a publisher writes and where its value lies in the record
  // (defined with the publishers' table).
  struct PublishRow;

  static constexpr std::uint16_t kAnalogReport = 64;
  static constexpr std::uint16_t kCounterReport = 96;
  static constexpr int kRangeWriteRetries = 5;
  static constexpr const char* kBoxNotConnected = "Korvane box not connected.  Please connect when ready";
  static constexpr const char* kInvitedWindows[2] = {"Heftor", "Ringmar"};

  // Take the time base on the calling thread (the user-interface thread).
  OSharedData();
  explicit OSharedData(Services services);
  ~OSharedData();
  OSharedData(const OSharedData&) = delete;
  OSharedData& operator=(const OSharedData&) = delete;

  // Invites the range requesters, creates the blocks and starts the acquisition
  // thread; false when that thread runs already or the engine was shut down.
  bool Start();
  // Stops every thread of the engine, joins them and closes the blocks. Final.
  void Shutdown();

  // The blocks alone, in the engine's order (Start and Shutdown use them).
  void CreateBlocks();
  void CloseBlocks();

  // Stores the four range indexes (an index above 3 is refused and the
  // channel keeps its range) and writes them to the box on the range
  // supervisor thread.
  void SetRanges(const std::array<std::uint32_t, 4>& ranges);
  std::array<std::uint32_t, 4> Ranges() const;
  // Volts per A/D unit of each channel as the conversion uses it now.
  std::array<double, 4> Factors() const;
  // Applied at the next counter report: the averaging rings are rebuilt.
  void SetAveragingTimes(const std::array<double, 4>& seconds);
  std::array<double, 4> AveragingTimes() const;

  // One consistent copy of the engine's current raw acquisition record.
  void GetRawRecord(korvane::RawAcquisitionRecord& out) const;

  // A range request that another program sent as WM_COPYDATA, with the
  // sender window's title. Always answers true; a malformed request changes
  // nothing and is logged.
  bool OnCopyData(const std::string& senderTitle, const void* data, std::size_t length);

  // The engine section of the settings file: ranges and averaging times.
  void Serialize(platform::Archive& archive);

  void InitTimeBase();
  // Sets the record's FILETIME to now by the time base.
  void StampRecord(korvane::SampleRecord& record) const;
  platform::FileTime Stamp() const;

  // The sample readers: the record becomes one of the reader's data type, and
  // gets its record code, time stamp, the depth panel's values and the box's
  // channels where the data type carries them; other fields stay as they were.
  void Read(int dataType, korvane::SampleRecord& record);
  void ReadRegular(korvane::SampleRecord& record) { Read(0, record); }
  void ReadFourTemp(korvane::SampleRecord& record) { Read(1, record); }
  void ReadDepthFlowPressTensionTemp(korvane::SampleRecord& record) { Read(2, record); }
  void ReadPressTemp(korvane::SampleRecord& record) { Read(3, record); }
  void ReadDepthPressTensionTemp(korvane::SampleRecord& record) { Read(4, record); }
  void ReadPressTempFlow(korvane::SampleRecord& record) { Read(5, record); }
  void ReadDepthPressTensionLineThick(korvane::SampleRecord& record) { Read(6, record); }
  void ReadTempPressTach(korvane::SampleRecord& record) { Read(7, record); }
  void ReadThreePress(korvane::SampleRecord& record) { Read(8, record); }
  void ReadDepthTension(korvane::SampleRecord& record) { Read(9, record); }
  void ReadPressTempTach(korvane::SampleRecord& record) { Read(10, record); }

  // The sample publishers: each value of the record goes to its typed block
  // with the record's FILETIME; a non-finite value is not published. The
  // record must be of the publisher's data type (std::invalid_argument).
  void Publish(int dataType, const korvane::SampleRecord& record);
  void PublishRegular(const korvane::SampleRecord& record) { Publish(0, record); }
  void PublishFourTemp(const korvane::SampleRecord& record) { Publish(1, record); }
  void PublishDepthFlowPressTensionTemp(const korvane::SampleRecord& record) { Publish(2, record); }
  void PublishPressTemp(const korvane::SampleRecord& record) { Publish(3, record); }
  void PublishDepthPressTensionTemp(const korvane::SampleRecord& record) { Publish(4, record); }
  void PublishPressTempFlow(const korvane::SampleRecord& record) { Publish(5, record); }
  void PublishDepthPressTensionLineThick(const korvane::SampleRecord& record) { Publish(6, record); }
  void PublishTempPressTach(const korvane::SampleRecord& record) { Publish(7, record); }
  void PublishThreePress(const korvane::SampleRecord& record) { Publish(8, record); }
  void PublishDepthTension(const korvane::SampleRecord& record) { Publish(9, record); }
  void PublishPressTempTach(const korvane::SampleRecord& record) { Publish(10, record); }

  // The steps of the acquisition thread, also driven one by one by tests
  // and benchmarks on an engine that was not started.
  // Opens the box; when it is absent, tells the operator and waits for the
  // reconnect until it comes or the acquisition stops. True when open.
  bool ConnectBox();
  // Reads one report; an analog or counter report updates, stamps and
  // publishes the record. False when no report was read.
  bool AcquireReport();
  bool ParseAnalogReport();
  bool ParseCounterReport();
  static void ZeroNonFiniteAnalog(korvane::RawAcquisitionRecord& record);

  bool AcquisitionRunning() const { return m_bAcquisitionAlive.load(); }
  // Whether the box link is open (the box is connected).
  bool BoxConnected() const { return m_link.IsOpen(); }
  bool RangeSettingRunning() const;
  bool RangesWritten() const { return m_bRangesWritten.load(); }
  // How many raw records the engine has published since it was built.
  std::uint64_t PublishedRecords() const { return m_nPublished.load(); }

 private:
  void Log(const std::string& text) const;
  bool Stopping() const { return m_bStopping.load(); }
  // Polls `done` every 10 ms for at most `limit`; false when it stayed false
  // or the engine stops.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) const;
  bool StoreRange(int channel, std::uint32_t range, bool recomputeFactor);

  void PublishRowOf(const PublishRow& row, const korvane::SampleRecord& record);

  void AcquisitionLoop();
  void PublishRawRecord();

  void StartRangeSetting();
  void RangeSupervisor();
  void SuperviseRangeSetting();
  void StartRangeWriter();
  void StopRangeWriter();
  void WriteRanges();

  Services m_services;
  platform::Clock& m_clock;

  // Threads. Each one's run flag is cleared to stop it, its alive mark is set
  // before it starts and cleared by the thread itself when it ends.
  std::atomic<bool> m_bStopping{false};
  std::atomic<bool> m_bAcquisitionRunning{false};
  std::atomic<bool> m_bAcquisitionAlive{false};
  std::thread m_acquisitionThread;

  mutable std::mutex m_supervisorLock;  // guards the two flags below and the thread object
  bool m_bSupervisorAlive = false;
  bool m_bRangesRequested = false;
  std::thread m_supervisorThread;

  std::atomic<bool> m_bRangeWriterRunning{false};
  std::atomic<bool> m_bRangeWriterAlive{false};
  std::atomic<bool> m_bRangesWritten{true};
  std::thread m_writerThread;  // only the supervisor (and Shutdown after it) touches it

  mutable std::mutex m_rangeLock;  // guards range and factor
  std::array<std::uint32_t, 4> m_nRange{};
  std::array<double, 4> m_dFactor{};

  CounterAveraging m_averaging;
  AcquisitionTimeBase m_timeBase;

  korvane::OSharedLineThickness m_lineThickness;
  korvane::OSharedLineThick m_lineThick;
  korvane::CSharedTach m_tach;
  korvane::OSharedDepth m_depth;
  korvane::OSharedWeight m_weight0{0}, m_weight2{2};
  korvane::OSharedPressure m_pressure0{0}, m_pressure2{2}, m_pressure3{3};
  korvane::OSharedTemperature m_temperature0{0}, m_temperature2{2}, m_temperature3{3}, m_temperature4{4};
  korvane::CSharedFlow m_flow0{0}, m_flow2{2};
  korvane::CSharedUnprocessedKorvane m_raw{0};

  mutable std::mutex m_recordLock;  // guards m_record
  korvane::RawAcquisitionRecord m_record;
  korvane::RawAcquisitionRecord m_work;  // the acquisition thread's own copy
  std::atomic<std::uint64_t> m_nPublished{0};

  korvane::OHIDDevice m_link;
};

}  // namespace scrivo
