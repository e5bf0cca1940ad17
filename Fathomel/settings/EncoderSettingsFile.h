#pragma once
// The encoder settings file "Fathomel.Encoder": five sections (primary and
// secondary encoder page, units, alarms, line), each opening with its end
// position (written as 0, back-patched) and its version. A section of
// version 0 has no body.

#include <functional>
#include <string>

#include "Fathomel/settings/AlarmsPageData.h"
#include "Fathomel/settings/EncoderPageData.h"
#include "Fathomel/settings/LinePageData.h"
#include "Fathomel/settings/UnitsPageData.h"
#include "platform/files/Archive.h"

namespace fathomel {

struct EncoderSettings {
  EncoderPageData m_primary;
  EncoderPageData m_secondary;
  UnitsPageData m_units;
  AlarmsPageData m_alarms;
  LinePageData m_line;

  // What a run starts from when there is no file.
  static EncoderSettings Defaults();

  void Write(platform::Archive& ar) const;
  // Reads section after section; a section that is cut short or damaged ends
  // the reading and it and every later section take their defaults.
  // Returns false then.
  bool Read(platform::Archive& ar);
};

using LogLine = std::function<void(const std::string&)>;

// `path` is a stored path. Missing, unreadable or damaged files are logged
// and give defaults; nothing is written here.
EncoderSettings LoadEncoderFile(const std::string& path, const LogLine& log);
// Creates the file's own folder (one level) when the file does not exist yet.
bool SaveEncoderFile(const std::string& path, const EncoderSettings& settings, const LogLine& log);

// "<root>\Korvane\Calibration\Fathomel\Fathomel.Encoder" below the working
// folder when the file is there, else below "C:\Vessikon"; true when it exists.
bool FindEncoderFile(const std::string& workingFolder, std::string& path);

}  // namespace fathomel
