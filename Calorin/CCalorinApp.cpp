/*
 * Hands argument parsing to the shared helper and turns the instance number into the copy
 * description the base class is built with.
 */
#include "Calorin/CCalorinApp.h"

#include "shared/process/ProgramCopies.h"

namespace calorin {

int CCalorinLineInfo::ParseInstance(const std::vector<std::string>& arguments, int fallback) {
  return korvane::ParseInstanceNumber(arguments, fallback);
}

CCalorinApp::CCalorinApp(int instance)
    : GaugeProgram(korvane::CopyOf(korvane::CopiedProgram::Calorin, instance)) {}

}  // namespace calorin
