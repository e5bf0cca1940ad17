/*
 * Serves one pipe client with two threads, one reading and carrying out commands, the other
 * sending records at a fixed pace. Both run while m_bRunning holds and both call Stop on leaving,
 * so the end of either ends the other. Stop merely asks the threads to finish; Disconnect, called
 * from outside them, joins them and then closes the connection they share.
 */
#include "Scrivo/pipe/OPipe.h"

#include <cerrno>
#include <cstring>

#include "Scrivo/pipe/TimeService.h"
#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"

namespace scrivo {

// The services are kept by reference, so the caller's object must outlive this one.
OPipe::OPipe(std::unique_ptr<platform::PipeClient> connection, const PipeServices& services)
    : m_pipe(std::move(connection)), m_services(services) {}

OPipe::~OPipe() { Disconnect(); }

void OPipe::StartThreads() {
  if (!m_pipe || !m_pipe->isOpen() || m_reader.joinable()) return;
  // Set before the threads start, since each loop tests it first and would otherwise leave at
  // once.
  m_bRunning = true;
  m_writer = std::thread(&OPipe::DataWriter, this);
  m_reader = std::thread(&OPipe::CommandReader, this);
}

void OPipe::Stop() {
  m_bRunning = false;
  m_stop.signal();
}

void OPipe::Disconnect() {
  if (m_bDisconnected) return;
  m_bDisconnected = true;
  Stop();
  // Both threads use m_pipe, so it is closed only after the joins. A thread of this object must
  // not get here, as it would join itself.
  if (m_writer.joinable()) m_writer.join();
  if (m_reader.joinable()) m_reader.join();
  if (m_pipe && m_pipe->isOpen()) {
    m_pipe->close();
    Log("Pipe closed!");
  }
}

void OPipe::Log(const std::string& text) const {
  if (m_services.eventLog) m_services.eventLog(text);
}

void OPipe::CommandReader() {
  PipeCommandParser parser;
  std::vector<std::uint8_t> message;
  // Without a stop descriptor the wait is cut into slices that look at the flag.
  const std::chrono::milliseconds wait(m_stop.descriptor() >= 0 ? -1 : 100);
  while (m_bRunning) {
    using Result = platform::PipeClient::ReadResult;
    const Result result =
        m_pipe->readUnlessStopped(message, wait, kPipeHeaderSize + kPipeBodyLimit, m_stop.descriptor());
    // A timeout is just the end of a slice; the loop condition then sees whether a stop came.
    if (result == Result::Timeout) continue;
    if (result == Result::TooLong) {
      Log("Pipe message longer than 65536 bytes refused");
      continue;
    }
    if (result != Result::Message) break;
    std::string refusal;
    if (std::optional<PipeCommand> command = parser.Take(message, refusal)) {
      Execute(*command);
    } else if (!refusal.empty()) {
      Log("Pipe message refused: " + refusal);
    }
    // No client of the suite sends an empty message: one that does is
    // refused once and its connection ended, rather than read again and again.
    if (message.empty()) break;
  }
  Stop();
}

// Runs on the reader thread, so the client's next message waits until the command is done.
void OPipe::Execute(const PipeCommand& command) {
  if (command.code == kSetSystemTimeCode) {
    SetTime(command);
  } else if (command.code == kSetTimeZoneCode) {
    SetTimeZone(command);
  } else {
    if (m_services.forwardToDepthPanel) m_services.forwardToDepthPanel(command.code, command.body);
    Log(platform::formatC("controlCode: %u", command.code));
  }
}

void OPipe::SetTime(const PipeCommand& command) {
  std::optional<std::chrono::system_clock::time_point> utc = SystemTimeToTimePoint(command.body);
  if (!utc) {
    Log("Pipe message refused: not a valid SYSTEMTIME");
    return;
  }
  if (m_services.timeService) m_services.timeService->SetSystemTime(*utc);
  const platform::SystemTime local = platform::fileTimeToSystemTime(
      platform::fileTimeToLocalFileTime(platform::fileTimeFromTimePoint(*utc)));
  Log(platform::formatC("sync time at: %d:%d:%d", local.wHour, local.wMinute, local.wSecond));
}

void OPipe::SetTimeZone(const PipeCommand& command) {
  const TimeZoneInformation zone = ParseTimeZoneInformation(command.body);
  const std::string id = ZoneNameFor(zone);
  if (id.empty()) {
    Log("Time zone not set: no zone for " + zone.standardName);
    return;
  }
  if (m_services.timeService && !m_services.timeService->SetTimeZone(id)) {
    Log("Time zone not set: " + zone.standardName + " (" + id + ") refused");
    return;
  }
  Log("Set time zone at: " + zone.standardName);
}

void OPipe::DataWriter() {
  korvane::SampleRecord record(0);
  int error = 0;
  while (m_bRunning) {
    // Without a fillRecord callback the record goes out as constructed; a callback that returns
    // false skips this round but keeps the pace.
    const bool filled = !m_services.fillRecord || m_services.fillRecord(record);
    if (filled && !m_pipe->write(record.Data(), kPipeDataRecordSize)) {
      // Taken right after the failed write but reported only after Stop, so that the reader is
      // released before the logging.
      error = m_pipe->lastError();
      break;
    }
    if (m_stop.waitFor(m_services.dataPeriod)) break;
  }
  Stop();
  if (error != 0) {
    // A client that has not read for the write's second: as a write left pending.
    const std::string text =
        error == EAGAIN || error == ETIMEDOUT
            ? platform::formatC("Timeout writing to pipe after %d seconds. Error = %d", 1, 997)
            : std::string("Pipe write failed: ") + std::strerror(error);
    if (m_services.writeToSink) m_services.writeToSink(text);
    Log(text);
  }
}

}  // namespace scrivo
