/*
 * Sets up the program object of one copy in two steps: the constructor opens the message sink, and
 * InitInstance later sends the opened notice and fills the settings key and paths.
 */
#include "Pressure/CBaromixApp.h"

#include "shared/process/ProgramCopies.h"

namespace baromix {

int CPresCommandLineInfo::ParseInstance(const std::vector<std::string>& arguments) {
  return korvane::ParseInstanceNumber(arguments);
}

CBaromixApp::CBaromixApp(int instance)
    : GaugeProgram(korvane::CopyOf(korvane::CopiedProgram::Baromix, instance)), m_sink(ApplicationName()) {
  m_sink.Open();
}

// The path and settings accessors return empty strings until this has run.
void CBaromixApp::InitInstance() {
  PostGaugeOpened();
  m_strSettingsKey = Copy().SettingsKey();
  WriteDebugLine(ApplicationName());
  CreateSuiteFolders();
  m_strCalibrationPath = RegisterCalibrationPath();
  m_strGaugePath = Copy().GaugePath();
}

}  // namespace baromix
