/*
 * Builds the function that sends one pipe command to each window of the matching processes; the
 * sender id is asked for at each call, or is 0 without a callback.
 */
#include "Scrivo/pipe/DepthPanelForward.h"

#include <strings.h>

#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeSender.h"
#include "platform/process/ProcessList.h"

namespace scrivo {

DepthPanelForward MakeDepthPanelForward(std::function<std::uint32_t()> senderWindow) {
  return [senderWindow = std::move(senderWindow)](std::uint32_t code, const std::vector<std::uint8_t>& body) {
    const std::uint32_t sender = senderWindow ? senderWindow() : 0;
    for (pid_t pid : platform::noticeProcessesNamed("Fathomel", false)) {
      // The listing alone does not decide: the executable's name must match too, or the process is
      // skipped.
      if (::strcasecmp(platform::processExecutableName(pid).c_str(), "Fathomel") != 0) continue;
      for (const platform::WindowEntry& window : platform::readWindowList(pid)) {
        platform::sendCopyData(platform::WindowAddress{pid, window.id}, code, body, sender);
      }
    }
  };
}

}  // namespace scrivo
