#include "Flow/CCascadixApp.h"

namespace rivulon {

CCascadixApp::CCascadixApp(RivulonInstance instance)
    : GaugeProgram(instance.ApplicationName(), instance.Slot(), RivulonInstance::kProgram),
      m_instance(instance) {}

std::string CCascadixApp::RegisterCalibrationPath() const {
  return GaugeProgram::RegisterCalibrationPath(m_instance.DefaultCalibrationPath());
}

void CCascadixApp::OpenMessageSink() { m_sink.open("\\\\.\\Pipe\\Nuntiar"); }

void CCascadixApp::DebugLine(const std::string& text) {
  if (!m_sink.isOpen()) return;
  const std::string line = std::string(RivulonInstance::kProgram) + ": " + text;
  m_sink.write(line.c_str(), line.size() + 1);
}

}  // namespace rivulon
