#pragma once
// What the pressure program does before and around its window: the debug
// channel to the message sink, the instance's slot in the process map (held
// from the start until the window has closed; a process found there counts
// only when it is a running pressure program), the notice to the logger, the
// settings key, the suite's folders and the calibration and gauge paths.

#include <string>
#include <vector>

#include "shared/process/GaugeProgram.h"
#include "shared/process/MessageSink.h"

namespace baromix {

class CPresCommandLineInfo {
 public:
  // A parameter, with or without a leading "/" or "-", that begins with a
  // digit and reads as a number above 0; 1 without one.
  static int ParseInstance(const std::vector<std::string>& arguments);
};

// Up to three pressure channels run one copy each: slots 5, 6 and 17 (any
// other instance shares 5); the pressure block and its mutex carry the
// number from the second copy on ("KR_SharedPressure3").
class CBaromixApp : public korvane::GaugeProgram {
 public:
  // Opens the message sink.
  explicit CBaromixApp(int instance);

  // Everything between the slot and the window: the opened notice, the
  // settings key, the debug line with the program name, the suite's folders,
  // the calibration path (the template's entry, else the default one,
  // registered) and the gauge path.
  void InitInstance();

  // Sets the template's entry for the program name and writes the template.
  void RegisterCalibration(const std::string& path, const std::string& title) const {
    RegisterTitle(path, title);
  }
  void WriteDebugLine(const std::string& text) { m_sink.WriteDebugLine(text); }

  const std::string& CalibrationPath() const { return m_strCalibrationPath; }
  const std::string& GaugePath() const { return m_strGaugePath; }
  const std::string& SettingsKey() const { return m_strSettingsKey; }

 private:
  korvane::MessageSink m_sink;
  std::string m_strCalibrationPath;
  std::string m_strGaugePath;
  std::string m_strSettingsKey;
};

}  // namespace baromix
