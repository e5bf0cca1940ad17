/*
 * Carries out range settings on two threads. Start records a request under m_supervisorLock; the
 * supervisor takes requests one at a time and runs Supervise, which starts a writer and polls
 * m_bRangesWritten for its result. The writer reports only through atomic flags, while the
 * supervisor owns its thread object. Stopping is cooperative: flags are cleared, then the
 * supervisor is joined before the writer.
 */
#include "Scrivo/acquisition/RangeSetter.h"

#include <cstdio>

#include "Scrivo/acquisition/AnalogRange.h"
#include "Scrivo/acquisition/BoxConnection.h"
#include "Scrivo/acquisition/ProcessorAffinity.h"

namespace scrivo {
namespace {

constexpr auto kPollPeriod = std::chrono::milliseconds(10);
constexpr std::uint16_t kRangeReport = 64;

void joinIfRunning(std::thread& thread) {
  if (thread.joinable()) thread.join();
}

}  // namespace

RangeSetter::RangeSetter(ChannelRanges& ranges, EventLog eventLog, platform::hid::Backend* backend,
                         std::chrono::milliseconds writeWait)
    : m_ranges(ranges), m_eventLog(std::move(eventLog)), m_pBackend(backend), m_writeWait(writeWait) {}

RangeSetter::~RangeSetter() { Stop(); }

void RangeSetter::Log(const std::string& text) const {
  if (m_eventLog) m_eventLog(text);
}

// The condition is tested before the stop flag and the deadline, so it is checked at least once
// even with a limit of zero, and a result that arrives during the last sleep still counts.
bool RangeSetter::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (Stopping() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollPeriod);
  }
}

bool RangeSetter::Running() const {
  std::lock_guard<std::mutex> guard(m_supervisorLock);
  return m_bSupervisorAlive;
}

void RangeSetter::Start() {
  std::thread finished;
  {
    std::lock_guard<std::mutex> guard(m_supervisorLock);
    if (Stopping()) return;
    m_bRangesRequested = true;
    // The supervisor checks for requests and clears its alive mark under this same lock. A request
    // is therefore either seen by the running supervisor or finds the mark cleared and starts a
    // new one.
    if (m_bSupervisorAlive) return;
    // Moved out first because assigning to a std::thread that is still joinable ends the program.
    finished = std::move(m_supervisorThread);
    m_bSupervisorAlive = true;
    m_supervisorThread = std::thread([this] { Supervisor(); });
  }
  if (finished.joinable()) finished.join();  // it has cleared its mark: it is at its end
}

void RangeSetter::RequestStop() {
  m_bStopping = true;
  m_bWriterRunning = false;
}

void RangeSetter::Stop() {
  RequestStop();
  {
    std::unique_lock<std::mutex> guard(m_supervisorLock);
    std::thread supervisor = std::move(m_supervisorThread);
    // The supervisor needs this lock to clear its mark and end, so joining it with the lock held
    // would deadlock.
    guard.unlock();
    joinIfRunning(supervisor);
  }
  // Comes after the supervisor's join, since until then the supervisor could still start or join a
  // writer.
  joinIfRunning(m_writerThread);
}

void RangeSetter::Supervisor() {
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
    Supervise();
  }
}

void RangeSetter::Supervise() {
  // A writer left from an earlier setting writes older ranges: it makes way.
  if (m_bWriterAlive) {
    Log("clean SetA2D thread");
    StopWriter();
  }
  // Reset only after the old writer is out of the way, so that its late result cannot pass for the
  // new one's.
  m_bRangesWritten = false;
  StartWriter();
  // With kRangeWriteRetries at 5, one setting starts at most six writers: the first and five
  // replacements.
  for (int retries = 0; !m_bRangesWritten;) {
    if (retries == kRangeWriteRetries) {
      Log("SetA2DRange failed");
      return;
    }
    if (WaitFor([this] { return m_bRangesWritten.load(); }, m_writeWait)) break;
    if (Stopping()) return;
    if (m_bWriterAlive) {
      Log("clean SetA2D thread");
      StopWriter();
    }
    ++retries;
    StartWriter();
  }
  Log("SetA2DRange Ok");
}

void RangeSetter::StartWriter() {
  if (m_writerThread.joinable()) m_writerThread.join();  // ended, or stopped just before
  if (Stopping()) return;
  m_bWriterRunning = true;
  m_bWriterAlive = true;
  m_writerThread = std::thread([this] { WriteRanges(); });
}

void RangeSetter::StopWriter() {
  // The writer's steps are bounded (a write pauses 100 ms and waits at most
  // 1 s; its other waits poll the run flag), so it is joined, never dropped.
  m_bWriterRunning = false;
  if (m_writerThread.joinable()) m_writerThread.join();
}

void RangeSetter::WriteRanges() {
  ReleaseProcessorPin();
  auto running = [this] { return m_bWriterRunning.load() && !Stopping(); };
  {
    // The link lives only in this inner scope, so it is destroyed before m_bWriterAlive is cleared
    // below.
    korvane::OHIDDevice link(korvane::AcquisitionBox(), m_eventLog, m_pBackend);
    if (OpenBoxOrWait(link, running)) {
      bool all = true;
      for (int i = 0; i < 4 && all; ++i) {
        if (!running()) {
          all = false;
          break;
        }
        const std::uint32_t range = m_ranges.TakeForWriting(i);
        // The first failed write ends the round. Channels already written stay written, and a
        // replacement writer starts again from channel 0.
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
  m_bWriterAlive = false;
}

}  // namespace scrivo
