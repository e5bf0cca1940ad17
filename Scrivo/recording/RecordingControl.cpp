/*
 * Turns the dialog's recording commands into starts and stops of the raw and the text recorder,
 * with recordRaw and recordText in the settings as the state the commands test. Both recorders get
 * their data type, interval and entries at the start, so a changed setting reaches them only
 * through a restart. At the close, Stop clears both run flags and Join then waits for the threads.
 */
#include "Scrivo/recording/RecordingControl.h"

#include "Scrivo/core/MainTimerChain.h"
#include "Scrivo/recording/RecordingFolder.h"
#include "Scrivo/recording/SaveRate.h"
#include "Scrivo/recording/TextColumns.h"
#include "Scrivo/settings/LoggerValues.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/errors/ReportSystemError.h"

namespace scrivo {
namespace {

// The callbacks keep a reference to the core and run on the recording threads, so the core must
// outlive both recorders.
RecordingServices RecordingServicesOf(LoggerCore& core, std::function<std::string()> makeFileName) {
  RecordingServices s;
  s.eventLog = [&core](const std::string& text) { core.Log(text); };
  s.setLoggerValue = SetLoggerValue;
  s.makeFileName = makeFileName ? std::move(makeFileName) : [&core] {
    return MakeRecordingFileName([&core](const std::string& t) { core.Log(t); });
  };
  s.pass = [&core](int dataType, korvane::SampleRecord& record, std::vector<DATASETTINGS_T>& entries) {
    // A record is built for one data type, so one of another type is replaced before the sample is
    // taken.
    if (record.DataType() != dataType) record = korvane::SampleRecord(dataType);
    return TakeSample(core.Engine(), entries, record);
  };
  return s;
}

// The text thread's: beside a running raw recording its file takes the raw file's name.
RecordingServices TextServicesOf(LoggerCore& core, std::function<std::string()> makeFileName,
                                 const RawRecorder& raw) {
  RecordingServices s = RecordingServicesOf(core, std::move(makeFileName));
  // Asked at call time, so the answer follows the raw recording as it starts and ends; empty means
  // there is no raw name to share.
  s.currentRawFile = [&raw] { return raw.Running() ? raw.CurrentFile() : std::string(); };
  return s;
}

bool AskYesNo(const char* question) {
  return platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) ==
         platform::mb::IDYES;
}

}  // namespace

RecordingControl::RecordingControl(LoggerCore& core, Services services)
    : m_core(core),
      m_services(std::move(services)),
      m_raw(RecordingServicesOf(core, m_services.makeFileName), m_services.feedGraph),
      m_text(TextServicesOf(core, m_services.makeFileName, m_raw), [&core] {
        korvane::RawAcquisitionRecord raw;
        core.Engine().GetRawRecord(raw);
        return static_cast<float>(raw.analog[2]);
      }) {}

void RecordingControl::Save() {
  if (m_services.saveSettings) {
    m_services.saveSettings();
  } else {
    m_core.SaveSettings();
  }
}

void RecordingControl::StartRawThread() {
  m_raw.Start(m_core.DataType(), m_core.Settings().saveInterval, m_core.Channels().m_aryDataSettings);
  // If the start failed, CurrentFile still gives the file created before, or an empty text when
  // there was none.
  m_core.m_strCurrentRawFile = m_raw.CurrentFile();
}

TextFormatOptions RecordingControl::TextFormat() const {
  const TextSettings& text = m_core.Settings().text;
  TextFormatOptions o;
  o.columns = text.outputKinds;
  o.separatorIndex = static_cast<int>(text.separator);
  o.dateFormat = static_cast<int>(text.dateFormat);
  o.fixedWidth = text.fixedWidth != 0;
  o.elapsedTime = text.ElapsedTime();
  o.units = m_core.Units();
  o.factors = m_core.Factors();
  return o;
}

void RecordingControl::StartTextThread() {
  m_text.Start(m_core.DataType(), SaneSaveInterval(m_core.Settings().saveInterval), TextFormat(),
               m_core.Channels().m_aryDataSettings);
}

void RecordingControl::RestartTextThread() {
  m_text.Stop();
  StartTextThread();
}

// Begins new files for whatever is being recorded. With text alone, only the text restarts; with
// neither, raw recording is switched on.
void RecordingControl::OnNewRecording() {
  if (Text().recordRaw == 0) {
    if (Text().recordText != 0) {
      RestartTextThread();
      return;
    }
    Text().recordRaw = 1;
  }
  // The flag must be cleared first because RawRecorder::Start waits for the old thread to end.
  m_raw.Stop();
  StartRawThread();
  // Comes after the raw start so that the text file can take the new raw file's name.
  if (Text().recordText != 0) RestartTextThread();
}

void RecordingControl::OnRawOutput() {
  if (Text().recordRaw == 0) {
    Text().recordRaw = 1;
    Save();
    m_core.Log(kRawOnEvent);
    StartRawThread();
    return;
  }
  if (!AskYesNo(kAskStopRaw)) return;
  // With text off, switching raw off first offers to switch text on. recordRaw is still 1 and the
  // raw thread still runs, so the text file can share its name. The call enters the switch-on
  // branch and does not come back here.
  if (Text().recordText == 0) OnTextOutput();
  Text().recordRaw = 0;
  m_core.Log(kRawOffEvent);
  m_raw.Stop();
  // A late thread is only logged; it keeps its file and finishes by itself, and a new raw
  // recording is refused while it runs.
  if (!m_raw.WaitForEnd()) m_core.Log(kStopOverdueEvent);
}

void RecordingControl::OnTextOutput() {
  if (Text().recordText == 0) {
    // Without the options dialog, or when it is declined, nothing is changed or started.
    if (!m_services.runTextOutputOptions || !m_services.runTextOutputOptions()) return;
    Save();
    m_core.Log(kTextOnEvent);
    Text().recordText = 1;
    StartTextThread();
    return;
  }
  if (!AskYesNo(kAskStopText)) return;
  // The mirror of OnRawOutput: with raw off, raw recording is started before text recording ends.
  if (Text().recordRaw == 0) OnRawOutput();
  Text().recordText = 0;
  Save();
  m_core.Log(kTextOffEvent);
  m_text.Stop();
  if (!m_text.WaitForEnd()) m_core.Log(kStopOverdueEvent);
}

void RecordingControl::OnTextFormatChosen() {
  Save();
  m_core.Log(kFormatChangedEvent);
  // The running thread works with the format it was given at its start, so a new choice needs a
  // new thread.
  if (Text().recordText != 0) RestartTextThread();
}

// A rate without a valid interval leaves the settings untouched. A raw recording in progress keeps
// its old interval, which was turned into ticks when it started.
bool RecordingControl::ApplySaveRate(double perSecond) {
  const std::optional<double> interval = SaveIntervalOfRate(perSecond);
  if (!interval) return false;
  m_core.Settings().saveInterval = *interval;
  Save();
  return true;
}

bool RecordingControl::CheckDiskSpace() {
  // Runs before the free space is measured, so anything the clean-up frees is counted.
  if (m_core.Settings().askCleanUp != 0 && m_services.checkOldDataFolders) m_services.checkOldDataFolders();
  const std::optional<std::uint64_t> free = FreeBytesAvailable(GetDataFolder());
  if (!free) {
    korvane::ReportSystemError(errno, __FILE__, __LINE__, "GetDiskFreeSpaceEx");
    return false;
  }
  // Exactly kLowDiskSpace bytes still passes without a message.
  if (*free >= kLowDiskSpace) return true;
  platform::messageBox(kLowDiskSpaceMessage, platform::mb::OK | platform::mb::ICONEXCLAMATION);
  return false;
}

std::string RecordingControl::RecordingDayFolder() const {
  return platform::storedFolder(m_raw.CurrentFile());
}

// Both flags are cleared before any waiting, so the threads can wind down side by side.
void RecordingControl::Stop() {
  m_text.Stop();
  m_raw.Stop();
}

void RecordingControl::Join() {
  // Called again in each poll, because a thread may open another message box after the first was
  // cancelled.
  const auto release = [] { platform::prompter().cancelPending(); };
  m_raw.Join(release);
  m_text.Join(release);
}

}  // namespace scrivo
