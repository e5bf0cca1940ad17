#include "Scrivo/acquisition/OSharedData.h"

#include <algorithm>
#include <cstdio>

#include "Scrivo/acquisition/AnalogRange.h"
#include "Scrivo/acquisition/RangeRequest.h"
#include "shared/files/CArchivePos.h"

namespace scrivo {
namespace {

constexpr std::uint32_t kSectionVersion = 1;
constexpr std::uint32_t kListLength = 4;
constexpr auto kPollPeriod = std::chrono::milliseconds(10);

void joinIfRunning(std::thread& thread) {
  if (thread.joinable()) thread.join();
}

// Reads a stored list of `count` values of which the engine keeps the first
// four; the rest is stepped over so that the next field is found.
template <typename T>
std::array<T, 4> readList(platform::Archive& archive, std::array<T, 4> values) {
  auto count = archive.read<std::uint32_t>();
  for (std::uint32_t i = 0; i < std::min(count, kListLength); ++i) values[i] = archive.read<T>();
  if (count > kListLength) {
    std::size_t rest = static_cast<std::size_t>(count - kListLength) * sizeof(T);
    if (rest > archive.remaining()) {
      throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile, "engine section list past its end");
    }
    archive.seek(archive.position() + rest);
  }
  return values;
}

}  // namespace

OSharedData::OSharedData() : OSharedData(Services{}) {}

OSharedData::OSharedData(Services services)
    : m_services(std::move(services)),
      m_clock(m_services.clock != nullptr ? *m_services.clock : platform::clock()),
      m_timeBase(m_clock),
      m_link(korvane::AcquisitionBox(), m_services.eventLog, m_services.backend) {
  m_dFactor.fill(RangeFactor(0));
  m_record.kind = korvane::kRawAcquisitionRecordKind;
  m_work.kind = korvane::kRawAcquisitionRecordKind;
}

OSharedData::~OSharedData() { Shutdown(); }

void OSharedData::Log(const std::string& text) const {
  if (m_services.eventLog) m_services.eventLog(text);
}

bool OSharedData::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (Stopping() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollPeriod);
  }
}

bool OSharedData::Start() {
  if (Stopping() || m_acquisitionThread.joinable()) return false;
  if (m_services.invite) {
    for (const char* title : kInvitedWindows) m_services.invite(title);
  }
  CreateBlocks();
  m_bAcquisitionRunning = true;
  m_bAcquisitionAlive = true;
  m_acquisitionThread = std::thread([this] { AcquisitionLoop(); });
  return true;
}

void OSharedData::Shutdown() {
  // Every run flag first, so that no thread waits on another that was told
  // to stop later; each blocking step ends within its bounded time-out.
  m_bStopping = true;
  m_bAcquisitionRunning = false;
  m_bRangeWriterRunning = false;
  m_link.RequestStop();
  joinIfRunning(m_acquisitionThread);
  {
    std::unique_lock<std::mutex> guard(m_supervisorLock);
    std::thread supervisor = std::move(m_supervisorThread);
    guard.unlock();
    joinIfRunning(supervisor);
  }
  joinIfRunning(m_writerThread);
  CloseBlocks();
}

void OSharedData::CreateBlocks() {
  m_raw.Create();
  m_depth.Create();
  m_weight0.Create();
  m_weight2.Create();
  m_pressure0.Create();
  m_pressure2.Create();
  m_pressure3.Create();
  m_temperature0.Create();
  m_temperature2.Create();
  m_temperature3.Create();
  m_temperature4.Create();
  m_flow0.Create();
  m_flow2.Create();
  m_lineThickness.Create();
  m_lineThick.Create();
  m_tach.Create();
}

void OSharedData::CloseBlocks() {
  m_raw.Close();
  m_depth.Close();
  m_weight0.Close();
  m_weight2.Close();
  m_pressure0.Close();
  m_pressure2.Close();
  m_pressure3.Close();
  m_temperature0.Close();
  m_temperature2.Close();
  m_temperature3.Close();
  m_temperature4.Close();
  m_flow0.Close();
  m_flow2.Close();
  m_lineThickness.Close();
  m_lineThick.Close();
  m_tach.Close();
}

bool OSharedData::StoreRange(int channel, std::uint32_t range, bool recomputeFactor) {
  if (channel < 0 || channel >= 4 || range >= static_cast<std::uint32_t>(kRangeCount)) return false;
  std::lock_guard<std::mutex> guard(m_rangeLock);
  m_nRange[channel] = range;
  if (recomputeFactor) m_dFactor[channel] = RangeFactor(range);
  return true;
}

void OSharedData::SetRanges(const std::array<std::uint32_t, 4>& ranges) {
  for (int i = 0; i < 4; ++i) StoreRange(i, ranges[i], false);
  StartRangeSetting();
}

std::array<std::uint32_t, 4> OSharedData::Ranges() const {
  std::lock_guard<std::mutex> guard(m_rangeLock);
  return m_nRange;
}

std::array<double, 4> OSharedData::Factors() const {
  std::lock_guard<std::mutex> guard(m_rangeLock);
  return m_dFactor;
}

void OSharedData::SetAveragingTimes(const std::array<double, 4>& seconds) {
  m_averaging.SetAveragingTimes(seconds);
}

std::array<double, 4> OSharedData::AveragingTimes() const { return m_averaging.AveragingTimes(); }

void OSharedData::GetRawRecord(korvane::RawAcquisitionRecord& out) const {
  std::lock_guard<std::mutex> guard(m_recordLock);
  out = m_record;
}

bool OSharedData::OnCopyData(const std::string& senderTitle, const void* data, std::size_t length) {
  std::optional<RangeRequest> request = ParseRangeRequest(data, length);
  if (!request) {
    char text[160];
    std::snprintf(text, sizeof text, "Range request from \"%.64s\" ignored: %zu bytes, not a valid request",
                  senderTitle.c_str(), length);
    Log(text);
    return true;
  }
  const int channel = static_cast<int>(request->nChannel);
  const bool setRange = request->nCommand == 0;
  if (senderTitle == "Heftor") {
    if (setRange) StoreRange(channel, request->nRange, true);
  } else if (senderTitle == "Ringmar") {
    StoreRange(channel, request->nRange, setRange);
  } else if (setRange) {
    StoreRange(channel, Ranges()[channel], true);
  }
  return true;
}

void OSharedData::Serialize(platform::Archive& archive) {
  if (archive.isStoring()) {
    std::array<std::uint32_t, 4> ranges = Ranges();
    std::array<double, 4> times = AveragingTimes();
    std::uint32_t start = korvane::beginSection(archive, kSectionVersion, korvane::EndPlaceholder::Zero);
    archive.write<std::uint32_t>(kListLength);
    for (std::uint32_t r : ranges) archive.write<std::uint32_t>(r);
    archive.write<std::uint32_t>(kListLength);
    for (double t : times) archive.write<double>(t);
    korvane::endSection(archive, start);
    return;
  }
  // Everything is read before anything is applied: a damaged section throws
  // and leaves the engine's settings as they were.
  korvane::SectionHeader header = korvane::readSectionHeader(archive);
  std::array<std::uint32_t, 4> ranges = Ranges();
  std::array<double, 4> times = AveragingTimes();
  if (header.version != 0) {
    ranges = readList<std::uint32_t>(archive, ranges);
    times = readList<double>(archive, times);
  }
  korvane::skipToSectionEnd(archive, header);
  for (int i = 0; i < 4; ++i) StoreRange(i, ranges[i], true);
  m_averaging.SetAveragingTimes(times);
}

void OSharedData::InitTimeBase() { m_timeBase.InitTimeBase(); }

platform::FileTime OSharedData::Stamp() const { return m_timeBase.Stamp(); }

void OSharedData::StampRecord(korvane::SampleRecord& record) const { record.SetStamp(Stamp()); }

}  // namespace scrivo
