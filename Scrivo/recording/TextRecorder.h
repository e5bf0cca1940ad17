#pragma once
// The text recording: on its own thread, at a fixed line rate (from the save
// interval, at most ten a second), a pass of the running data type formatted
// as a text line with the CCL voltage; the first sample writes the file's
// header, later lines are buffered and appended once per second of sample
// time. Each buffered line is written once: a line leaves the buffer when it
// is in the file, and a line cut short by a failing write is cut back out.
// Lines still buffered when the recording stops are written before the end.
// "TXT File" names the file while the thread runs and is empty after.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Scrivo/recording/OutputThread.h"
#include "Scrivo/recording/RecordingServices.h"
#include "Scrivo/recording/TextLineFormat.h"

namespace scrivo {

class TextRecorder {
 public:
  static constexpr const char* kInitializeEvent = "Txt File - Initialize";
  static constexpr const char* kCreateFailedEvent = "Failed to create to .txt file!";
  static constexpr const char* kOpenFailedEvent = "Cannot open .txt file!";
  static constexpr const char* kStillRunningEvent = ".txt recording still ends; no new file";

  // The third analog input's voltage of the engine's latest raw record.
  using CclVolts = std::function<float()>;

  TextRecorder(RecordingServices services, CclVolts ccl);

  // Starts the thread; false while the previous text thread has not ended.
  bool Start(int dataType, double saveInterval, TextFormatOptions format,
             std::vector<DATASETTINGS_T> entries);
  void Stop() { m_thread.Stop(); }
  bool WaitForEnd() { return m_thread.WaitForEnd(); }
  void Join(const std::function<void()>& releaseBoxes) { m_thread.Join(releaseBoxes); }
  bool Running() const { return m_thread.Running(); }
  // The text file of the running (or last) recording; empty before its first sample.
  std::string TextFile() const;

 private:
  struct Run;
  void RecordTextThread(const std::atomic<bool>& run, Run& recording);
  void Pass(Run& recording);
  void WriteTextHeader(Run& recording, const std::string& header);
  bool Flush(Run& recording);
  void SetTextFile(const std::string& path);

  RecordingServices m_services;
  CclVolts m_ccl;
  mutable std::mutex m_csText;
  std::string m_strTextFile;
  OutputThread m_thread;
};

// The raw-style name with its extension replaced by ".txt".
std::string TextFileNameOf(const std::string& rawName);
// Text as written to the file: every "\n" becomes CR LF.
std::string WithCrLf(const std::string& text);

}  // namespace scrivo
