/*
 * Keeps three views of a gauge program in step: its channel entry, its slot in the shared
 * process-ID map and the check of its button. Clicks and the start-up pass go from the entry's id
 * to the map's id and only then to starting a program, while notices sent by the programs correct
 * the same records from the other side. The code changes a copy of the entry and must put it back
 * with SetAt, so a return before that leaves the stored entry as it was. A nonzero hProcess marks
 * a program that was started here, and only such a program may be ended when WM_CLOSE does not
 * suffice.
 */
#include "Scrivo/programs/SuiteProgramManager.h"

#include <utility>

#include "Scrivo/programs/GaugePrograms.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "shared/blocks/GaugeSlot.h"
#include "shared/process/WindowMessages.h"

namespace scrivo {
namespace {

// Takes 64 bits so that a slot from a window message is tested before it is narrowed to int;
// narrowing first could turn a huge value into a valid slot.
bool isMapSlot(std::int64_t slot) { return slot >= 0 && slot < korvane::kProcessIDMapSlots; }

int asInt(std::uint32_t processId) { return static_cast<int>(processId); }

}  // namespace

SuiteProgramManager::SuiteProgramManager(GaugeChannelStore& channels, korvane::CSharedProcessIDMap& map,
                                         const SuiteProcesses& processes, Services services)
    : m_channels(channels), m_map(map), m_processes(processes), m_services(std::move(services)) {}

void SuiteProgramManager::Log(const std::string& text) const {
  if (m_services.eventLog) m_services.eventLog(text);
}

// Returns 0 both for an empty slot and for a kind outside the map, so callers need no range check
// of their own; IsProgramOfKind rejects 0.
std::uint32_t SuiteProgramManager::SlotId(int slot) const {
  if (!isMapSlot(slot)) return 0;
  korvane::ProcessIDMapBlock ids;
  m_map.Read(ids);
  return ids.processId[slot];
}

// False for id 0, for a kind without an executable, and for an id that now belongs to another
// program. After true, GetGaugeExecutable(kind) is known to hold a value, which CloseGauge relies
// on.
bool SuiteProgramManager::IsProgramOfKind(std::uint32_t processId, int kind) const {
  std::optional<GaugeExecutable> program = GetGaugeExecutable(kind);
  return processId != 0 && program && m_processes.IsProgram(processId, program->executable);
}

std::optional<std::uint32_t> SuiteProgramManager::StartProgramOfKind(int kind) const {
  std::optional<GaugeExecutable> program = GetGaugeExecutable(kind);
  if (!program) return std::nullopt;
  return m_processes.Start(program->executable, program->argument);
}

// Entries whose nSlot lies outside the nine buttons are legal and simply have no check to set.
void SuiteProgramManager::SetCheck(const GaugeChannel& e, bool checked) {
  if (e.nSlot >= 0 && e.nSlot < kGaugeButtons) m_aryGaugeCheck[e.nSlot] = checked ? 1 : 0;
}

bool SuiteProgramManager::LockOutRunning() const { return m_services.now() < m_lockOutEnd; }

int SuiteProgramManager::FirstEntry(const std::function<bool(const GaugeChannel&)>& matches) const {
  for (int i = 0; i < m_channels.GetSize(); ++i) {
    if (matches(m_channels.GetAt(i))) return i;
  }
  return -1;
}

int SuiteProgramManager::FindEntryByButton(int position) const {
  return FirstEntry([position](const GaugeChannel& e) { return e.nSlot == position; });
}

// The lock-out starts before the launch is tried, so a click that fails also blocks further clicks
// for 500 ms. The current check picks the direction: 0 asks to open, 1 asks to close. The check
// flips and the settings are saved only when LaunchGauge succeeds.
void SuiteProgramManager::OnGaugeButton(int position) {
  if (position < 0 || position >= kGaugeButtons || LockOutRunning()) return;
  m_lockOutEnd = m_services.now() + kLockOut;
  if (!LaunchGauge(m_aryGaugeCheck[position] == 0, FindEntryByButton(position))) return;
  m_aryGaugeCheck[position] = m_aryGaugeCheck[position] == 0 ? 1 : 0;
  if (m_services.saveSettings) m_services.saveSettings();
}

bool SuiteProgramManager::LaunchGauge(bool open, int index) {
  if (index < 0 || index >= m_channels.GetSize()) return false;
  GaugeChannel e = m_channels.GetAt(index);
  if (e.bHasGauge == 0) return false;
  return open ? OpenGauge(e, index) : CloseGauge(e, index);
}

// Tries the cheapest answer first: the entry's own id, then the id in the map, then a new process.
// In the first case a differing map slot is rewritten from the entry; in the second the entry
// takes over the map's id.
bool SuiteProgramManager::OpenGauge(GaugeChannel& e, int index) {
  const int s = e.nKind;
  if (IsProgramOfKind(e.dwProcessId, s)) {
    if (SlotId(s) != e.dwProcessId) m_map.SetSlot(s, e.dwProcessId);
    return true;
  }
  const std::uint32_t inMap = SlotId(s);
  if (IsProgramOfKind(inMap, s)) {
    if (e.dwProcessId != inMap) {
      e.dwProcessId = inMap;
      m_channels.SetAt(index, e);
    }
    return true;
  }
  // Neither id belongs to the program any more, so the stale one is cleared before the start; if
  // the start fails, the slot stays 0 and the entry is not written.
  m_map.SetSlot(s, 0);
  std::optional<std::uint32_t> started = StartProgramOfKind(s);
  if (!started) return false;
  e.dwProcessId = *started;
  // Holds the id again as the mark of a program started here; CloseGauge reads it as permission to
  // end the process.
  e.hProcess = *started;
  e.bGaugeOpen = 1;
  m_channels.SetAt(index, e);
  return true;
}

// When the id no longer belongs to the program there is nothing to close, and the records are just
// cleared, which counts as success.
bool SuiteProgramManager::CloseGauge(GaugeChannel& e, int index) {
  const int s = e.nKind;
  const std::uint32_t id = e.dwProcessId;
  if (IsProgramOfKind(id, s)) {
    if (SlotId(s) != id) m_map.SetSlot(s, id);
    // An adopted program has hProcess 0 and is only asked to close. If it stays, the entry and the
    // map keep its id, so a later attempt can still find it.
    if (!m_processes.Close(id, GetGaugeExecutable(s)->executable, e.hProcess != 0)) return false;
    Log("LaunchGauge(close), " + platform::formatC("Close gauge: %s, PID: %d", e.strKey.c_str(), asInt(id)));
  }
  m_map.SetSlot(s, 0);
  e.dwProcessId = 0;
  e.hProcess = 0;
  e.bGaugeOpen = 0;
  m_channels.SetAt(index, e);
  return true;
}

// Walks from the last entry to the first and skips entries that already have an id. The map is
// read once, before the pass.
void SuiteProgramManager::OpenConfiguredGauges() {
  korvane::ProcessIDMapBlock ids;
  m_map.Read(ids);
  for (int i = m_channels.GetSize() - 1; i >= 0; --i) {
    GaugeChannel e = m_channels.GetAt(i);
    if (e.bHasGauge == 1 && e.dwProcessId == 0) AdoptOrStart(e, i, ids);
  }
}

// Settles one entry in three ways: a running program found in the map is adopted, even if
// bGaugeOpen was 0; an entry not marked open is left closed; an entry marked open is started. The
// button's check follows the outcome in each case.
void SuiteProgramManager::AdoptOrStart(GaugeChannel& e, int index, const korvane::ProcessIDMapBlock& ids) {
  const std::uint32_t inMap = isMapSlot(e.nKind) ? ids.processId[e.nKind] : 0;
  if (IsProgramOfKind(inMap, e.nKind)) {
    e.dwProcessId = inMap;
    // Adopted, not started here, so a later close may not end it by force.
    e.hProcess = 0;
    e.bGaugeOpen = 1;
    m_channels.SetAt(index, e);
    Log(platform::formatC("Found opened gauge: %s, PID: %d", e.strKey.c_str(), asInt(inMap)));
    SetCheck(e, true);
    return;
  }
  if (e.bGaugeOpen != 1 || !GetGaugeExecutable(e.nKind)) {
    SetCheck(e, false);
    return;
  }
  std::optional<std::uint32_t> started = StartProgramOfKind(e.nKind);
  // A failed start gives 0 for both fields, and the same 0 then goes into the map, clearing
  // whatever stale id the slot held.
  e.dwProcessId = started.value_or(0);
  e.hProcess = started.value_or(0);
  if (started) {
    Log(platform::formatC("opened gauge: %d", asInt(*started)));
  } else {
    e.bGaugeOpen = 0;
    Log("opened gauge failed");
  }
  m_channels.SetAt(index, e);
  m_map.SetSlot(e.nKind, e.dwProcessId);
  SetCheck(e, e.dwProcessId != 0);
}

bool SuiteProgramManager::NoSuiteProgramRunning() const { return !m_processes.AnyRunning(SuiteProgramNames); }

// Entries are fetched afresh in each round because LaunchGauge writes to the store. A program that
// refuses to close does not stop the loop.
void SuiteProgramManager::CloseAllGauges() {
  for (int i = 0; i < m_channels.GetSize(); ++i) {
    GaugeChannel e = m_channels.GetAt(i);
    if (e.bHasGauge == 1 && e.bGaugeOpen == 1) LaunchGauge(false, i);
  }
}

void SuiteProgramManager::AskToCloseAllGauges() {
  if (NoSuiteProgramRunning()) return;
  if (platform::messageBox(kCloseAllQuestion, platform::mb::YESNO | platform::mb::ICONQUESTION) ==
      platform::mb::IDYES) {
    CloseAllGauges();
  }
}

std::array<int, SuiteProgramManager::kGaugeButtons> SuiteProgramManager::SetGaugeButtonIcons() const {
  std::array<int, kGaugeButtons> icons{};
  // Entry 0 and entry 1 have no button here. With five entries, positions 0 to 2 show the kinds of
  // entries 2 to 4, and positions 3 to 8 stay 0.
  for (int position = 0; position < kGaugeButtons && position + 2 < m_channels.GetSize(); ++position) {
    icons[position] = GetGaugeIcon(m_channels.GetAt(position + 2).nKind);
  }
  return icons;
}

std::int64_t SuiteProgramManager::OnGaugeNotify(std::uint64_t code, std::int64_t slot) {
  if (m_bClosing || !isMapSlot(slot)) return 0;
  const int s = static_cast<int>(slot);
  switch (code) {
    case korvane::GN_DEVICE_CHANGED:
      if (m_services.onCalibrationChanged) m_services.onCalibrationChanged(s);
      break;
    case korvane::GN_CALIBRATION_CHANGED:
      if (m_services.onCalibrationReset) m_services.onCalibrationReset(s);
      break;
    case korvane::GN_GAUGE_OPENED:
      GaugeOpened(s);
      break;
    case korvane::GN_GAUGE_CLOSED:
      GaugeClosed(s);
      break;
    case korvane::GN_RESET_VALUE:
      ResetGaugeValue(s);
      break;
    default:
      break;
  }
  return 0;
}

void SuiteProgramManager::GaugeOpened(int slot) {
  const int i = FirstEntry([slot](const GaugeChannel& e) { return e.nKind == slot && e.bHasGauge == 1; });
  if (i < 0) return;
  GaugeChannel e = m_channels.GetAt(i);
  // Logged before the entry is changed, since the old id tells whether the program was already
  // known or opened by itself.
  Log("GaugeOpened(), " +
      (e.dwProcessId != 0
           ? platform::formatC("Opened gauge: %s, PID: %d", e.strKey.c_str(), asInt(e.dwProcessId))
           : platform::formatC("Gauge %s opened by itself", e.strKey.c_str())));
  e.bGaugeOpen = 1;
  // From here on the program is treated like an adopted one, and its id is taken from the map.
  e.hProcess = 0;
  e.dwProcessId = SlotId(slot);
  m_channels.SetAt(i, e);
  SetCheck(e, true);
}

void SuiteProgramManager::GaugeClosed(int slot) {
  // Matches on bGaugeOpen, so an entry that CloseGauge has already cleared is not reported again
  // as closed by itself.
  const int i = FirstEntry([slot](const GaugeChannel& e) { return e.nKind == slot && e.bGaugeOpen == 1; });
  if (i < 0) return;
  GaugeChannel e = m_channels.GetAt(i);
  Log("GaugeClosed(), " +
      platform::formatC("Gauge %s, PID: %d closed by itself", e.strKey.c_str(), asInt(e.dwProcessId)));
  e.bGaugeOpen = 0;
  e.hProcess = 0;
  e.dwProcessId = 0;
  m_channels.SetAt(i, e);
  SetCheck(e, false);
}

void SuiteProgramManager::ResetGaugeValue(int slot) {
  for (int i = 0; i < m_channels.GetSize(); ++i) {
    GaugeChannel e = m_channels.GetAt(i);
    if (e.nKind != slot) continue;
    // The flow total belongs to an entry, not to a kind, so it is reset for each entry that
    // matches.
    if ((slot == korvane::kSlotRivulon || slot == korvane::kSlotRivulon2) && m_services.resetFlowTotal) {
      m_services.resetFlowTotal(i);
    }
    Log(platform::formatC("%s Reset Gauge Value", e.strKey.c_str()));
  }
}

}  // namespace scrivo
