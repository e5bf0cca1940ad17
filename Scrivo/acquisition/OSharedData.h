#pragma once
// The logger's acquisition engine, the front the rest of the logger uses. It
// runs the acquisition thread over the acquisition steps (box link, time
// base, analog and counter decoding, averaging, the raw block), has the range
// setter write the channels' A/D ranges, answers the range requests of other
// programs, and reads and publishes samples through the sample blocks.
// Threads stop by their run flags and are joined (docs/acquisition.md).

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "Scrivo/acquisition/AcquisitionSteps.h"
#include "Scrivo/acquisition/ChannelRanges.h"
#include "Scrivo/acquisition/RangeSetter.h"
#include "Scrivo/acquisition/SampleBlocks.h"
#include "platform/files/Archive.h"
#include "platform/time/Clock.h"
#include "shared/records/RawAcquisitionRecord.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

class OSharedData {
 public:
  using EventLog = std::function<void(const std::string&)>;
  // Sends WM_COPYDATA with an empty block to the top-level window titled so, if any.
  using CopyDataInvitation = std::function<void(const std::string& windowTitle)>;

  struct Services {
    EventLog eventLog;                          // the logger's event file
    CopyDataInvitation invite;                  // none: no invitation is sent
    platform::Clock* clock = nullptr;           // none: the process's clock
    platform::hid::Backend* backend = nullptr;  // none: the process's HID backend
    // How long the range supervisor waits for a writer before it starts another.
    std::chrono::milliseconds rangeWriteWait{5000};
  };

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
  // What a loaded engine section gives, taken as Serialize takes it (before Start).
  void ApplyStoredSettings(const std::array<std::uint32_t, 4>& ranges, const std::array<double, 4>& times);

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

  bool AcquisitionRunning() const { return m_bAcquisitionAlive.load(); }
  // Whether the box link is open (the box is connected).
  bool BoxConnected() const { return m_steps.BoxConnected(); }
  bool RangeSettingRunning() const { return m_rangeSetter.Running(); }
  bool RangesWritten() const { return m_rangeSetter.RangesWritten(); }
  // How many raw records the engine has published since it was built.
  std::uint64_t PublishedRecords() const { return m_steps.PublishedRecords(); }
  // Whether the box has sent a report yet. Before that the raw record holds
  // nothing measured, so no sample is taken from it.
  bool Measured() const { return PublishedRecords() > 0; }

 private:
  void Log(const std::string& text) const;
  void AcquisitionLoop();

  Services m_services;
  std::atomic<bool> m_bStopping{false};
  ChannelRanges m_ranges;
  AcquisitionSteps m_steps;
  RangeSetter m_rangeSetter;
  SampleBlocks m_blocks;

  // Cleared to stop the acquisition thread; its alive mark is set before it
  // starts and cleared by the thread itself when it ends.
  std::atomic<bool> m_bAcquisitionRunning{false};
  std::atomic<bool> m_bAcquisitionAlive{false};
  std::thread m_acquisitionThread;
};

}  // namespace scrivo
