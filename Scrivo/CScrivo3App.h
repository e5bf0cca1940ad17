#pragma once
// The logger's application object. So far it holds the services that every
// part of the logger uses from any thread: the event file, the line to the
// message sink and the logger's system-error box. The start-up sequence
// builds on them (it opens the sink first and the event file once the
// recording path is known).
//
// The EventFile is text, one line per event: the local time as
// "%Y/%m/%d %H:%M:%S", two blanks, the text and CR LF (a line feed in the
// text also becomes CR LF). It is opened for appending for each line only.

#include <atomic>
#include <mutex>
#include <string>

#include "platform/ipc/PipeClient.h"
#include "shared/registry/SettingsKeys.h"

namespace scrivo {

class CScrivo3App {
 public:
  static constexpr const char* kAppName = "Scrivo";
  static constexpr const char* kMessageSinkPipe = "\\\\.\\Pipe\\Nuntiar";
  // Every registry value of the logger lives below this key of the current user.
  static constexpr const char* kRegistryKey = korvane::kLoggerSettingsKey.data();
  static constexpr const char* kEventFileSuffix = " Event.Evt";
  static constexpr const char* kEventTimeFormat = "%Y/%m/%d %H:%M:%S";
  static constexpr const char* kStartedEvent = "Scrivo started!";
  static constexpr const char* kClosedEvent = "Scrivo closed!";

  CScrivo3App() = default;
  ~CScrivo3App();
  CScrivo3App(const CScrivo3App&) = delete;
  CScrivo3App& operator=(const CScrivo3App&) = delete;

  // Appends "<local time>  <text>" CR LF to the event file while the event log is on.
  void LogEvent(const std::string& text);
  // Sends "Scrivo: <text>" and a NUL as one message when the sink was there at start.
  void WriteToSink(const std::string& text);
  // Connects to the message sink's pipe; without a sink nothing is sent all run.
  void OpenMessageSink();
  void CloseMessageSink();
  // Takes the event file path from the recording path (EventFilePathFor) and
  // turns the event log on when that file can be opened or created.
  void OpenEventFile(const std::string& recordingPath);

  // The recording path cut before its first "." (anywhere in the path), then " Event.Evt".
  static std::string EventFilePathFor(const std::string& recordingPath);
  const std::string& EventFilePath() const { return m_strEventFile; }
  bool IsEventLogOn() const { return m_bEventLog.load(); }

  // The suite's data folders below drive C:, each created (one level) when
  // missing; a folder that cannot be made is left to later file operations.
  static void CreateDataFolders();
  // "&File > &Events ...": the event file in the text editor that stands in for "NOTEPAD.EXE".
  void OnViewEvents() const;

  // The logger's form: the system text alone, written to the sink and shown
  // in an exclamation box; the source file, line and context are not shown.
  int ReportSystemError(int error, const char* sourceFile, int line, const std::string& context);
  // Makes this form the process's ReportSystemError (until destruction).
  void InstallSystemErrorReporter();

 private:
  std::mutex m_eventLock;
  std::atomic<bool> m_bEventLog{false};
  std::string m_strEventFile;
  std::string m_eventFileNative;
  platform::PipeClient m_sink;
  bool m_bReporterInstalled = false;
};

}  // namespace scrivo
