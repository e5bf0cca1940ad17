/*
 * Creates the raw file on the caller's thread, then hands it to a thread that samples, decides and
 * appends until its run flag is cleared. What the thread works on travels in one Run object, so
 * the recorder's shared state is the stored path, guarded by m_fileLock.
 */
#include "Scrivo/recording/RawRecorder.h"

#include <cerrno>
#include <thread>

#include "Scrivo/acquisition/ProcessorAffinity.h"
#include "Scrivo/recording/RawWriteDecision.h"
#include "Scrivo/recording/RecordingFolder.h"
#include "Scrivo/recording/SaveRate.h"
#include "Scrivo/settings/LoggerValues.h"
#include "platform/messagebox/Prompter.h"
#include "shared/errors/ReportSystemError.h"
#include "shared/records/RawDataFile.h"

namespace scrivo {

// Shared with the thread's closure, which keeps the open file and the entries alive for as long as
// the thread needs them.
struct RawRecorder::Run {
  int dataType = 0;
  std::uint64_t intervalTicks = 0;
  std::vector<DATASETTINGS_T> entries;
  std::string path;
  korvane::RawDataFile file;
};

RawRecorder::RawRecorder(RecordingServices services, GraphFeed feedGraph)
    : m_services(std::move(services)), m_feedGraph(std::move(feedGraph)) {}

std::string RawRecorder::CurrentFile() const {
  std::lock_guard lock(m_fileLock);
  return m_strRawFile;
}

// Does not stop a running recording itself: call Stop first, or the wait here lasts its full 30
// seconds and the start is refused.
bool RawRecorder::Start(int dataType, double saveInterval, std::vector<DATASETTINGS_T> entries) {
  if (!m_thread.WaitForEnd()) {
    m_services.Log(kStillRunningEvent);
    return false;
  }
  auto run = std::make_shared<Run>();
  run->dataType = korvane::NormaliseDataType(dataType);
  run->intervalTicks = SaveIntervalTicks(saveInterval);
  run->entries = std::move(entries);
  // The callback creates and opens the file under the name being tried, so on success run->file is
  // ready for Append.
  const std::optional<std::string> path = CreateUniqueFile(
      m_services.makeFileName(),
      [&run](const std::string& native) { return run->file.CreateNew(native, run->dataType); });
  if (!path) {
    platform::messageBox(korvane::SystemErrorText(errno), platform::mb::OK | platform::mb::ICONEXCLAMATION);
    m_services.Log(kCreateFailedEvent);
    return false;
  }
  run->path = *path;
  m_services.Log(*path + " is created!");
  m_services.SetValue(kKrrFileValue, *path);
  {
    std::lock_guard lock(m_fileLock);
    m_strRawFile = *path;
  }
  return m_thread.Start([this, run](const std::atomic<bool>& flag) { RecordRawThread(flag, *run); });
}

void RawRecorder::RecordRawThread(const std::atomic<bool>& run, Run& recording) const {
  ReleaseProcessorPin();  // the user-interface thread that starts it runs pinned
  korvane::SampleRecord record(recording.dataType);
  korvane::SampleRecord lastWritten(recording.dataType);
  m_services.Log(kStartEvent);
  while (run.load()) {
    // Nothing is written before the box's first report.
    if (!m_services.pass(recording.dataType, record, recording.entries) ||
        !ShouldWriteRecord(record, lastWritten, recording.intervalTicks)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kIdlePauseMs));
      continue;
    }
    // Moved on before the append, so after a failed write the next attempt waits for a new
    // interval or tension rise instead of repeating at once.
    lastWritten = record;
    if (!recording.file.Append(record)) {
      const std::string prompt = FileErrorPrompt(errno);
      m_services.Log(prompt);
      platform::messageBox(prompt, platform::mb::OK | platform::mb::ICONSTOP);
      // Recording goes on after a write error, but the graph is not fed with a record that did not
      // reach the file.
      continue;
    }
    if (m_feedGraph) m_feedGraph(recording.entries);
  }
  recording.file.Close();
  m_services.Log(recording.path + " closed!");
}

}  // namespace scrivo
