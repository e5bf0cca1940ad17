#pragma once
// The logger's recording commands over its raw and text recordings: New
// Recording, the two File Output switches, a text thread restart (new
// format or units), the save rate and the free-space check at start-up. It
// works on the main dialog's LoggerCore (settings, channel list, engine) on
// the user-interface thread; the dialogs it needs come in as callbacks.

#include <functional>
#include <string>

#include "Scrivo/core/LoggerCore.h"
#include "Scrivo/recording/RawRecorder.h"
#include "Scrivo/recording/TextRecorder.h"

namespace scrivo {

class RecordingControl {
 public:
  static constexpr const char* kAskStopRaw = "Do you want to stop recording .krr file ?";
  static constexpr const char* kAskStopText = "Do you want to stop recording .txt file ?";
  static constexpr const char* kRawOnEvent = "Output to Korvane (.krr) file!";
  static constexpr const char* kRawOffEvent = "Stop recording Korvane (.krr) file!";
  static constexpr const char* kTextOnEvent = "Output to Text (.txt) file!";
  static constexpr const char* kTextOffEvent = "Stop recording Text (.txt) file!";
  static constexpr const char* kFormatChangedEvent = "Text file format changed!";
  // Logged when a stopped recording thread is still running after the wait's bound.
  static constexpr const char* kStopOverdueEvent = "Recording thread still running after its stop";

  struct Services {
    std::function<void()> saveSettings;          // the dialog's save
    std::function<bool()> runTextOutputOptions;  // the Text Output Options dialog; true on OK
    std::function<void()> checkOldDataFolders;   // the start-up clean-up check
    RawRecorder::GraphFeed feedGraph;            // the live graph's feed, if any
    std::function<std::string()> makeFileName;   // none: the recording folder's
  };

  RecordingControl(LoggerCore& core, Services services);

  void OnNewRecording();
  void OnRawOutput();
  void OnTextOutput();
  // After the Text Output Options dialog's OK: saved, logged, a running text recording restarted.
  void OnTextFormatChosen();
  // Stops the text thread and starts it again (a new file).
  void RestartTextThread();
  // The Save Rate dialog's rate; false (nothing changes) when it is not a finite positive number.
  bool ApplySaveRate(double perSecond);
  // The start's last step: the clean-up check when it is on, then the free space.
  bool CheckDiskSpace();

  void Stop();
  void Join();

  std::string TextFile() const { return m_text.TextFile(); }
  // The day folder the raw recording writes into (empty before the first file).
  std::string RecordingDayFolder() const;

 private:
  void StartRawThread();
  void StartTextThread();
  TextFormatOptions TextFormat() const;
  TextSettings& Text() { return m_core.Settings().text; }
  void Save();

  LoggerCore& m_core;
  Services m_services;
  RawRecorder m_raw;
  TextRecorder m_text;
};

}  // namespace scrivo
