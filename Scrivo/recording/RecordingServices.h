#pragma once
// What the raw and text recordings take from the logger: the event log, the
// logger's registry values, the file name of a recording started now, and
// one pass of the running data type on the thread's own record and entries
// (reader, processing step, publisher; false while nothing has been measured
// yet, the record then as it was).

#include <functional>
#include <string>
#include <vector>

#include "Scrivo/channels/DATASETTINGS_T.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

struct RecordingServices {
  std::function<void(const std::string&)> eventLog;
  std::function<bool(const std::string& name, const std::string& value)> setLoggerValue;
  std::function<std::string()> makeFileName;
  // The raw file being recorded now; empty when none is.
  std::function<std::string()> currentRawFile;
  std::function<bool(int dataType, korvane::SampleRecord& record, std::vector<DATASETTINGS_T>& entries)> pass;

  void Log(const std::string& text) const {
    if (eventLog) eventLog(text);
  }
  void SetValue(const std::string& name, const std::string& value) const {
    if (setLoggerValue) setLoggerValue(name, value);
  }
};

// A file error as the recording threads show it in their stop box and log it:
// the system's text (at most 255 characters) and what to do.
std::string FileErrorPrompt(int error);

}  // namespace scrivo
