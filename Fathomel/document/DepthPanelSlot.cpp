/*
 * Lets one live depth panel at a time hold its slot in the shared process-ID map. A claim succeeds
 * only when ClaimSlot hands back 0, and only then does the opened notice go out. At close the
 * closed notice is sent first, then the slot is zeroed through a map object of its own.
 */
#include "Fathomel/document/DepthPanelSlot.h"

#include <optional>

#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeSender.h"
#include "shared/blocks/GaugeSlot.h"
#include "shared/process/CEnumProcess.h"
#include "shared/process/CProcessMessage.h"
#include "shared/process/WindowMessages.h"

namespace fathomel {

bool DepthPanelSlot::Claim(std::uint32_t processId) {
  m_map.Create();
  // The callback tells whether a recorded holder still runs, from a snapshot taken at that moment;
  // a failed snapshot answers false, as an ended process does.
  const std::uint32_t holder = m_map.ClaimSlot(korvane::kSlotFathomel, processId, [](std::uint32_t pid) {
    korvane::CEnumProcess processes;
    return processes.Snapshot() && processes.HasProcessId(pid);
  });
  if (holder != 0) return false;
  korvane::CProcessMessage().SendGaugeOpened(korvane::kSlotFathomel);
  return true;
}

void WithdrawDepthPanel() {
  korvane::CProcessMessage().SendGaugeClosed(korvane::kSlotFathomel);
  korvane::CSharedProcessIDMap map;
  map.Create();
  map.SetSlot(korvane::kSlotFathomel, 0);
  map.Close();
}

void CloseWindowTitledFathomel() {
  if (const std::optional<platform::WindowAddress> window = platform::findWindowByTitle("Fathomel")) {
    platform::postMessage(window->pid, korvane::WM_CLOSE, 0, 0, window->window);
  }
}

}  // namespace fathomel
