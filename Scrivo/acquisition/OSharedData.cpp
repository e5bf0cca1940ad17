/*
 * Runs one acquisition thread from the box connection to the shutdown while other threads change
 * ranges and averaging times. Start creates the blocks before the thread, which connects the box,
 * has the ranges written and then reads reports until its run flag is cleared. Ranges from
 * SetRanges, OnCopyData and loaded settings all meet in m_ranges, from which the steps convert.
 * m_bStopping is not cleared again, so an engine that was shut down cannot be restarted.
 */
#include "Scrivo/acquisition/OSharedData.h"

#include <algorithm>
#include <cstdio>

#include "Scrivo/acquisition/EngineSection.h"
#include "Scrivo/acquisition/ProcessorAffinity.h"
#include "Scrivo/acquisition/RangeRequest.h"

namespace scrivo {

OSharedData::OSharedData() : OSharedData(Services{}) {}

// Members are built in their declared order: m_services first, since the later initialisers read
// it after the parameter was moved from, and m_ranges before the steps that keep a reference to
// it.
OSharedData::OSharedData(Services services)
    : m_services(std::move(services)),
      m_steps(m_ranges, m_services.clock != nullptr ? *m_services.clock : platform::clock(),
              m_services.eventLog, m_services.backend),
      m_rangeSetter(m_ranges, m_services.eventLog, m_services.backend, m_services.rangeWriteWait) {}

OSharedData::~OSharedData() { Shutdown(); }

void OSharedData::Log(const std::string& text) const {
  if (m_services.eventLog) m_services.eventLog(text);
}

bool OSharedData::Start() {
  // The thread stays joinable after its loop has ended, so a second Start is refused until
  // Shutdown, and after that by m_bStopping.
  if (m_bStopping || m_acquisitionThread.joinable()) return false;
  if (m_services.invite) {
    for (const char* title : kInvitedWindows) m_services.invite(title);
  }
  CreateBlocks();
  m_bAcquisitionRunning = true;
  // Set before the thread exists; set afterwards, it could overwrite the false of a loop that had
  // already ended.
  m_bAcquisitionAlive = true;
  m_acquisitionThread = std::thread([this] { AcquisitionLoop(); });
  return true;
}

void OSharedData::AcquisitionLoop() {
  constexpr auto kSupervisorPollPeriod = std::chrono::milliseconds(100);
  constexpr auto kSettleAfterRanges = std::chrono::milliseconds(100);
  ReleaseProcessorPin();
  if (m_steps.ConnectBox()) {
    // The ranges reach the box before any report is used.
    m_rangeSetter.Start();
    // The run flag is looked at between short sleeps, so a shutdown need not wait for the range
    // setter to finish.
    while (m_bAcquisitionRunning && m_rangeSetter.Running())
      std::this_thread::sleep_for(kSupervisorPollPeriod);
    if (m_bAcquisitionRunning) std::this_thread::sleep_for(kSettleAfterRanges);
    while (m_bAcquisitionRunning) m_steps.AcquireReport();
  }
  m_steps.CloseBox();
  // Comes last, so AcquisitionRunning stays true until the box link has been closed.
  m_bAcquisitionAlive = false;
}

void OSharedData::Shutdown() {
  // Every run flag first, so that no thread waits on another that was told
  // to stop later; each blocking step ends within its bounded time-out.
  m_bStopping = true;
  m_bAcquisitionRunning = false;
  m_rangeSetter.RequestStop();
  m_steps.RequestStop();
  // The acquisition thread also starts the range setter and publishes to the raw block, so it must
  // end before the setter is stopped and the blocks are closed.
  if (m_acquisitionThread.joinable()) m_acquisitionThread.join();
  m_rangeSetter.Stop();
  CloseBlocks();
}

void OSharedData::CreateBlocks() {
  m_steps.CreateRawBlock();
  m_blocks.Create();
}

void OSharedData::CloseBlocks() {
  m_steps.CloseRawBlock();
  m_blocks.Close();
}

void OSharedData::SetRanges(const std::array<std::uint32_t, 4>& ranges) {
  // False leaves the factors alone: reports are converted by the earlier factor until
  // TakeForWriting hands the new range out.
  for (int i = 0; i < 4; ++i) m_ranges.Store(i, ranges[i], false);
  m_rangeSetter.Start();
}

std::array<std::uint32_t, 4> OSharedData::Ranges() const { return m_ranges.Ranges(); }

std::array<double, 4> OSharedData::Factors() const { return m_ranges.Factors(); }

void OSharedData::SetAveragingTimes(const std::array<double, 4>& seconds) {
  m_steps.Averaging().SetAveragingTimes(seconds);
}

std::array<double, 4> OSharedData::AveragingTimes() const { return m_steps.Averaging().AveragingTimes(); }

void OSharedData::GetRawRecord(korvane::RawAcquisitionRecord& out) const { m_steps.GetRawRecord(out); }

bool OSharedData::OnCopyData(const std::string& senderTitle, const void* data, std::size_t length) {
  std::optional<RangeRequest> request = ParseRangeRequest(data, length);
  if (!request) {
    // The title is cut at 64 bytes, so even a 20-digit length gives 142 characters, which fit.
    char text[160];
    std::snprintf(text, sizeof text, "Range request from \"%.64s\" ignored: %zu bytes, not a valid request",
                  senderTitle.c_str(), length);
    Log(text);
    return true;
  }
  const int channel = static_cast<int>(request->nChannel);
  const bool setRange = request->nCommand == 0;
  // The effect depends on the sender: from this one, command 0 sets range and factor together, and
  // other commands change nothing.
  if (senderTitle == "Heftor") {
    if (setRange) m_ranges.Store(channel, request->nRange, true);
  } else if (senderTitle == "Ringmar") {
    // Here the range is stored whatever the command, but the factor follows with command 0 alone.
    // Another command with range 3 gives index 3 and keeps the old factor.
    m_ranges.Store(channel, request->nRange, setRange);
  } else if (setRange) {
    // Any other sender cannot choose a range; command 0 just brings the factor into line with the
    // range already stored.
    m_ranges.Store(channel, Ranges()[channel], true);
  }
  return true;
}

void OSharedData::Serialize(platform::Archive& archive) {
  if (archive.isStoring()) {
    WriteEngineSection(archive, Ranges(), AveragingTimes());
    return;
  }
  // Everything is read before anything is applied: a damaged section throws
  // and leaves the engine's settings as they were.
  std::array<std::uint32_t, 4> ranges = Ranges();
  // The current values go in as defaults for whatever the section does not hold.
  std::array<double, 4> times = AveragingTimes();
  ReadEngineSection(archive, ranges, times);
  ApplyStoredSettings(ranges, times);
}

void OSharedData::ApplyStoredSettings(const std::array<std::uint32_t, 4>& ranges,
                                      const std::array<double, 4>& times) {
  // Each index is checked on its own: one above 3 is refused and that channel keeps its range,
  // while the others are applied. The range setter is not started here; the acquisition thread
  // starts it once the box is connected.
  for (int i = 0; i < 4; ++i) m_ranges.Store(i, ranges[i], true);
  SetAveragingTimes(times);
}

void OSharedData::InitTimeBase() { m_steps.TimeBase().InitTimeBase(); }

platform::FileTime OSharedData::Stamp() const { return m_steps.TimeBase().Stamp(); }

void OSharedData::StampRecord(korvane::SampleRecord& record) const { record.SetStamp(Stamp()); }

// The data type is handed on unchecked; the named readers in the header pass 0 to 10.
void OSharedData::Read(int dataType, korvane::SampleRecord& record) {
  m_blocks.Read(dataType, record, m_steps);
}

void OSharedData::Publish(int dataType, const korvane::SampleRecord& record) {
  m_blocks.Publish(dataType, record);
}

}  // namespace scrivo
