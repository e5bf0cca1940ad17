#include "shared/process/CProcessMessage.h"

#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeSender.h"
#include "shared/process/WindowMessages.h"

#include <thread>

namespace korvane {
inline namespace process {

CProcessMessage::CProcessMessage(Pause pause) : m_pause(std::move(pause)) {
  if (!m_pause) {
    m_pause = [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); };
  }
}

int CProcessMessage::FindProcesses(const std::string& name) {
  // Only processes of our user and IPC namespace that listen for notices are
  // counted: a logger of another user or test world is no recipient.
  m_aryProcesses = platform::noticeProcessesNamed(name, true);
  return static_cast<int>(m_aryProcesses.size());
}

bool CProcessMessage::Send(std::uint32_t code, long value) {
  if (FindProcesses(kLoggerName) == 0) {
    return false;
  }
  m_pause(std::chrono::milliseconds(100));
  for (pid_t pid : m_aryProcesses) {
    // A failed post leaves no trace: the notice is simply not delivered.
    platform::postMessage(pid, WM_GAUGE_NOTIFY, code, value, platform::kAllTopLevelWindows);
  }
  return true;
}

bool CProcessMessage::SendDeviceChanged(long value) { return Send(GN_DEVICE_CHANGED, value); }
bool CProcessMessage::SendCalibrationChanged(long value) { return Send(GN_CALIBRATION_CHANGED, value); }
bool CProcessMessage::SendGaugeOpened(long value) { return Send(GN_GAUGE_OPENED, value); }
bool CProcessMessage::SendGaugeClosed(long value) { return Send(GN_GAUGE_CLOSED, value); }
bool CProcessMessage::SendResetValue(long value) { return Send(GN_RESET_VALUE, value); }

}  // namespace process
}  // namespace korvane
