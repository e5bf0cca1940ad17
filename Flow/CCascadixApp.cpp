/*
 * Picks the program copy for an instance number; the base class must hold it before the sink is
 * built.
 */
#include "Flow/CCascadixApp.h"

#include "shared/process/ProgramCopies.h"

namespace rivulon {

int CCascadixLineInfo::ParseInstance(const std::vector<std::string>& arguments) {
  return korvane::ParseInstanceNumber(arguments);
}

CCascadixApp::CCascadixApp(int instance)
    : GaugeProgram(korvane::CopyOf(korvane::CopiedProgram::Rivulon, instance)), m_sink(Copy().program) {}

}  // namespace rivulon
