/*
 * Creates the working transducer list and saves it, showing a box when the write fails.
 * ShowSaveFailed stands apart so that the gauge file's save can show the same box.
 */
#include "Pressure/TransducerList.h"

#include "platform/messagebox/Prompter.h"

namespace baromix {

// Each call asks for the quartz inputs again, and the caller owns the new list.
std::unique_ptr<korvane::CCalibPressure> MakeTransducerList(const std::string& applicationName) {
  return std::make_unique<korvane::CCalibPressure>(korvane::QuartzInputs::Read(applicationName),
                                                   korvane::CCalibPressure::kPressureProgramForm);
}

bool SaveTransducerList(korvane::CCalibPressure& list, const std::string& path) {
  if (list.WriteCalFile(path)) {
    return true;
  }
  ShowSaveFailed(path);
  return false;
}

void ShowSaveFailed(const std::string& path) {
  platform::messageBox("The file " + path + " could not be saved.",
                       platform::mb::OK | platform::mb::ICONERROR);
}

}  // namespace baromix
