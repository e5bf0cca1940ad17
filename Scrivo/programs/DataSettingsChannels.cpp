/*
 * Gives the program management copies of the channel entries and writes back only what opening or
 * closing a program changes. An index outside the list, a negative one included, throws
 * std::out_of_range.
 */
#include "Scrivo/programs/DataSettingsChannels.h"

#include "Scrivo/programs/GaugePrograms.h"

namespace scrivo {

int DataSettingsChannels::GetSize() const { return static_cast<int>(m_aryDataSettings.size()); }

GaugeChannel DataSettingsChannels::GetAt(int index) const {
  const DATASETTINGS_T& e = m_aryDataSettings.at(static_cast<std::size_t>(index));
  GaugeChannel c;
  c.nKind = e.nKind;
  c.bHasGauge = e.bHasGauge;
  c.bGaugeOpen = e.bGaugeOpen;
  c.dwProcessId = e.dwProcessId;
  c.hProcess = static_cast<std::uint32_t>(e.hProcess);
  c.nSlot = e.nSlot;
  // The depth panel has no calibration and so no key: its event lines name the program.
  c.strKey = e.strKey.empty() ? GetGaugeProgramName(e.nKind) : e.strKey;
  return c;
}

// Kind, gauge flag, slot and key of `channel` are ignored, so the key that GetAt filled in never
// reaches the entry.
void DataSettingsChannels::SetAt(int index, const GaugeChannel& channel) {
  DATASETTINGS_T& e = m_aryDataSettings.at(static_cast<std::size_t>(index));
  e.bGaugeOpen = channel.bGaugeOpen;
  e.dwProcessId = channel.dwProcessId;
  e.hProcess = channel.hProcess;
}

}  // namespace scrivo
