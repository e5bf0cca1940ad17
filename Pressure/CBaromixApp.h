#pragma once
// What the pressure program does before and around its window: the debug
// channel to the message sink, the instance's slot in the process map (held
// from the start until the window has closed; a process found there counts
// only when it is a running pressure program), the notice to the logger, the
// settings key, the suite's folders and the calibration and gauge paths.

#include <string>

#include "Pressure/BaromixInstance.h"
#include "shared/process/GaugeProgram.h"
#include "shared/process/MessageSink.h"

namespace baromix {

class CBaromixApp : public korvane::GaugeProgram {
 public:
  // Opens the message sink.
  explicit CBaromixApp(BaromixInstance instance);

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

  const BaromixInstance& Instance() const { return m_instance; }
  const std::string& CalibrationPath() const { return m_strCalibrationPath; }
  const std::string& GaugePath() const { return m_strGaugePath; }
  const std::string& SettingsKey() const { return m_strSettingsKey; }

 private:
  BaromixInstance m_instance;
  korvane::MessageSink m_sink;
  std::string m_strCalibrationPath;
  std::string m_strGaugePath;
  std::string m_strSettingsKey;
};

}  // namespace baromix
