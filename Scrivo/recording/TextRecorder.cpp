/*
 * Runs a text recording on its own thread: Start packs the recording's state into a Run, and the
 * thread calls Pass once per period to take a sample and format its line. The first sample creates
 * the file through WriteTextHeader; later lines wait in the Run until Flush appends them, during
 * the loop and once more after it. The Run belongs to the thread once it has started, while
 * m_csText guards the file name, which TextFile hands to other threads, and the writes to the
 * file.
 */
#include "Scrivo/recording/TextRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "Scrivo/acquisition/ProcessorAffinity.h"
#include "Scrivo/recording/RecordingFolder.h"
#include "Scrivo/recording/TextFileAppend.h"
#include "Scrivo/settings/LoggerValues.h"
#include "platform/files/WindowsPath.h"
#include "platform/files/WriteAll.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"

namespace scrivo {
namespace {

constexpr std::uint64_t kFlushTicks = 10000000ULL;  // one second of sample time
// A pass may start this much early: with 6 ms left the thread sleeps another slice, with 5 ms left
// it goes ahead.
constexpr std::int32_t kEarlyMs = 5;
constexpr std::chrono::milliseconds kWaitSlice{10};

}  // namespace

struct TextRecorder::Run {
  int dataType = 0;
  int periodMs = 1000;
  TextLineFormatter formatter;
  std::vector<DATASETTINGS_T> entries;
  std::string plannedName;
  // Stays empty until the header's file exists; Flush and the end of the thread test it before
  // they write.
  std::string path;  // created
  korvane::SampleRecord record;
  std::deque<std::string> lines;
  bool first = true;
  std::uint64_t lastFlush = 0;
};

std::string TextFileNameOf(const std::string& rawName) { return WithExtension(rawName, ".txt"); }

// Expects bare "\n" line ends: text that already has CR LF would come out as CR CR LF.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TextRecorder::TextRecorder(RecordingServices services, CclVolts ccl)
    : m_services(std::move(services)), m_ccl(std::move(ccl)) {}

std::string TextRecorder::TextFile() const {
  std::lock_guard lock(m_csText);
  return m_strTextFile;
}

void TextRecorder::SetTextFile(const std::string& path) {
  std::lock_guard lock(m_csText);
  m_strTextFile = path;
}

bool TextRecorder::Start(int dataType, double saveInterval, TextFormatOptions format,
                         std::vector<DATASETTINGS_T> entries) {
  if (!m_thread.WaitForEnd()) {
    m_services.Log(kStillRunningEvent);
    return false;
  }
  const TextPeriod period = TextPeriodFor(saveInterval);
  const int type = korvane::NormaliseDataType(dataType);
  // The initialisers follow the member order of Run, so a new member needs its place here too. The
  // closure's shared pointer keeps the Run alive after Start returns.
  auto run = std::make_shared<Run>(Run{type,
                                       period.milliseconds,
                                       TextLineFormatter(std::move(format), period.step),
                                       std::move(entries),
                                       {},
                                       {},
                                       korvane::SampleRecord(type),
                                       {},
                                       true,
                                       0});
  return m_thread.Start([this, run](const std::atomic<bool>& flag) { RecordTextThread(flag, *run); });
}

void TextRecorder::RecordTextThread(const std::atomic<bool>& run, Run& recording) {
  // Beside a raw recording the text file carries the raw file's name.
  const std::string rawFile = m_services.currentRawFile ? m_services.currentRawFile() : std::string();
  recording.plannedName = TextFileNameOf(rawFile.empty() ? m_services.makeFileName() : rawFile);
  SetTextFile(recording.plannedName);
  m_services.Log(kInitializeEvent);
  PinToFirstProcessor();
  platform::Clock& clock = platform::clock();
  std::uint32_t deadline = clock.tickCount() + static_cast<std::uint32_t>(recording.periodMs);
  while (run.load()) {
    // The signed difference survives the wrap of the 32-bit tick count: a deadline of 50 seen at
    // tick 4294967290 gives 56 ms left, not a huge or negative wait.
    if (static_cast<std::int32_t>(deadline - clock.tickCount()) > kEarlyMs) {
      std::this_thread::sleep_for(kWaitSlice);
      continue;
    }
    // Counted from the last deadline, not from now, so a late pass does not shift the ones after
    // it; missed periods are made up by passes without a sleep.
    deadline += static_cast<std::uint32_t>(recording.periodMs);
    Pass(recording);
  }
  if (!recording.lines.empty() && !recording.path.empty()) Flush(recording);
  m_services.Log(recording.plannedName + " closed!");
  m_services.SetValue(kTxtFileValue, "");
}

void TextRecorder::Pass(Run& recording) {
  korvane::SampleRecord& record = recording.record;
  if (!m_services.pass(recording.dataType, record, recording.entries)) return;  // nothing measured yet
  // Taken before formatting, which may round the record's stamp; the time base and header need the
  // stamp as sampled.
  const std::uint64_t sampled = record.Stamp();
  TextLineFormatter& format = recording.formatter;
  std::string line = format.FormatTextLine(record) + format.Separator() +
                     platform::formatC("%.3f", static_cast<double>(m_ccl ? m_ccl() : 0.0f));
  if (recording.first) {
    recording.first = false;
    format.FixTimeBase(sampled);
    WriteTextHeader(recording, format.FormatHeader(sampled));
  } else {
    // These lines skip WithCrLf, so CR LF is added here.
    recording.lines.push_back(std::move(line) + "\r\n");
    format.AdvanceFraction();
  }
  // At ten lines a second this appends about ten lines at a time. lastFlush moves only on success,
  // so after a failure the next pass that gets a sample tries again with the lines still buffered.
  if (record.Stamp() - recording.lastFlush >= kFlushTicks && Flush(recording))
    recording.lastFlush = record.Stamp();
}

void TextRecorder::WriteTextHeader(Run& recording, const std::string& header) {
  int fd = -1;
  const std::optional<std::string> path =
      CreateUniqueFile(recording.plannedName, [&fd](const std::string& native) {
        // O_EXCL makes the open fail on a file that already exists, so no earlier recording is
        // overwritten.
        fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        return fd >= 0;
      });
  if (!path) {
    m_services.Log(kCreateFailedEvent);
    m_thread.Stop();
    return;
  }
  recording.path = *path;
  recording.plannedName = *path;
  SetTextFile(*path);
  m_services.SetValue(kTxtFileValue, *path);
  m_services.Log(*path + " is created (2)!");
  {
    const std::string text = WithCrLf(header);
    std::lock_guard lock(m_csText);
    platform::writeAll(fd, text.data(), text.size());
  }
  ::close(fd);
}

bool TextRecorder::Flush(Run& recording) {
  // Preset so that a recording without a file takes the same path as one that cannot be opened:
  // logged, no message box.
  TextAppend outcome{TextAppendResult::CannotOpen, ENOENT};
  if (!recording.path.empty()) {
    std::lock_guard lock(m_csText);
    outcome = AppendTextLines(platform::nativePath(recording.path), recording.lines);
  }
  if (outcome.result == TextAppendResult::Written) return true;
  if (outcome.result == TextAppendResult::CannotOpen) {
    m_services.Log(kOpenFailedEvent);
    return false;
  }
  // The lock is released by now, so the message box does not hold up callers of TextFile.
  const std::string prompt = FileErrorPrompt(outcome.error);
  m_services.Log(prompt);
  platform::messageBox(prompt, platform::mb::OK | platform::mb::ICONSTOP);
  return false;
}

}  // namespace scrivo
