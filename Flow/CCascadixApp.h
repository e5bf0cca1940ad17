#pragma once
// What the flow meter does before and around its window: its copy's slot
// (instance 2 takes slot 14, every other instance slot 13; a process found
// there counts only when it is a running flow meter), the suite's folders,
// its calibration-template entry, its notices, and its debug lines to the
// message sink "Nuntiar" when that program runs.

#include <string>
#include <vector>

#include "shared/process/GaugeProgram.h"
#include "shared/process/MessageSink.h"

namespace rivulon {

class CCascadixLineInfo {
 public:
  // The instance number of the command line ("2", "/2"), 1 without one.
  static int ParseInstance(const std::vector<std::string>& arguments);
};

class CCascadixApp : public korvane::GaugeProgram {
 public:
  explicit CCascadixApp(int instance);

  // Opens the message sink's pipe; without it no debug lines are written.
  void OpenMessageSink() { m_sink.Open(); }
  // "Rivulon: <text>" with its terminating NUL, as one message.
  void DebugLine(const std::string& text) { m_sink.WriteDebugLine(text); }

 private:
  korvane::MessageSink m_sink;
};

}  // namespace rivulon
