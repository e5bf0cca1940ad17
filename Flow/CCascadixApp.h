#pragma once
// What the flow meter does before and around its window: its instance's slot
// (a process found there counts only when it is a running flow meter), the
// suite's folders, its calibration-template entry, its notices, and its
// debug lines to the message sink "Nuntiar" when that program runs.

#include <string>

#include "Flow/RivulonInstance.h"
#include "shared/process/GaugeProgram.h"
#include "shared/process/MessageSink.h"

namespace rivulon {

class CCascadixApp : public korvane::GaugeProgram {
 public:
  explicit CCascadixApp(RivulonInstance instance);

  // The template's calibration file; without an entry the default path,
  // registered with an empty title.
  std::string RegisterCalibrationPath() const;

  // Opens the message sink's pipe; without it no debug lines are written.
  void OpenMessageSink() { m_sink.Open(); }
  // "Rivulon: <text>" with its terminating NUL, as one message.
  void DebugLine(const std::string& text) { m_sink.WriteDebugLine(text); }

  const RivulonInstance& Instance() const { return m_instance; }

 private:
  RivulonInstance m_instance;
  korvane::MessageSink m_sink{RivulonInstance::kProgram};
};

}  // namespace rivulon
