#pragma once
// The sending side of WM_GAUGE_NOTIFY: a gauge program tells the logger that
// it started, is closing, that its device changed or its calibration was set.
// The logger's processes are found by executable name; the notice is posted to
// every top-level window of each of them and nothing waits for its handling.

#include <sys/types.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvane {
inline namespace process {

class CProcessMessage {
 public:
  // The logger's executable name.
  static constexpr const char* kLoggerName = "Scrivo";

  using Pause = std::function<void(std::chrono::milliseconds)>;
  // `pause` stands for the 100 ms wait between the search and the posts.
  explicit CProcessMessage(Pause pause = {});

  // Empties the process list and fills it with the processes whose executable
  // name begins with `name` (compared with case); returns their number.
  int FindProcesses(const std::string& name);

  bool SendDeviceChanged(long value);
  bool SendCalibrationChanged(long value);
  bool SendGaugeOpened(long value);
  bool SendGaugeClosed(long value);
  bool SendResetValue(long value);

  const std::vector<pid_t>& Processes() const { return m_aryProcesses; }

 private:
  bool Send(std::uint32_t code, long value);

  Pause m_pause;
  std::vector<pid_t> m_aryProcesses;
};

}  // namespace process
}  // namespace korvane
