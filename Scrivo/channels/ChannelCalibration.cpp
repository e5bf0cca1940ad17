/*
 * Merges the channel entries with the calibration template by key, then passes each entry's
 * calibration file to its device. InitDevices uses the files the entries hold at that moment, so
 * ReadCalibrationTemplate has to run first for the template's files to count. Later notices enter
 * through OnGaugeNotify, whose handlers find their channels by comparing the slot with the entry's
 * kind.
 */
#include "Scrivo/channels/ChannelCalibration.h"

#include <string>

#include "Scrivo/devices/ODevice.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/process/WindowMessages.h"

namespace scrivo {
namespace {

// The title a new template line gets: the flow label where there is one.
const std::string& TitleOf(const DATASETTINGS_T& entry) {
  return entry.strFlowLabel.empty() ? entry.strLabel : entry.strFlowLabel;
}

// An empty title clears a flow label, but sends other kinds back to their kind name: kind 5
// becomes "Pressure".
void TakeTemplateTitle(DATASETTINGS_T& entry, const std::string& title) {
  if (IsFlowKind(entry.nKind)) {
    entry.strFlowLabel = title;
  } else {
    entry.strLabel = title.empty() ? ChannelKindName(entry.nKind) : title;
  }
}

// The device test also leaves out the rate channels, which are enabled but have no device of their
// own.
bool CanLoad(const DATASETTINGS_T& entry) {
  return entry.bEnabled != 0 && !entry.strCalFile.empty() && entry.pDevice != nullptr;
}

// LoadCalibration takes no path, so the file name has to be on the device before the call.
void Load(DATASETTINGS_T& entry) {
  entry.pDevice->m_strCalFile = entry.strCalFile;
  entry.pDevice->LoadCalibration();
}

}  // namespace

ChannelCalibration::ChannelCalibration(ChannelSettings& settings, LabelRefresh updateChannelLabels)
    : m_settings(settings), m_updateChannelLabels(std::move(updateChannelLabels)) {}

// The entries' strings are changed in place: the sample threads read only
// their kinds, flags and devices, and write only their values.
void ChannelCalibration::ReadCalibrationTemplate() {
  korvane::CCalibrationTemplate calibTemplate;
  const bool read = calibTemplate.ReadTemplateFile();
  for (DATASETTINGS_T& entry : m_settings.m_aryDataSettings) {
    if (entry.bEnabled == 0) continue;
    std::string calFile;
    std::string title;
    // When the template could not be read, no lookup is made and every enabled entry supplies its
    // own line. A rate entry has the key of the volume channel before it, so the two share one
    // line.
    if (read && calibTemplate.Lookup(entry.strKey, calFile, title)) {
      entry.strCalFile = calFile;
      TakeTemplateTitle(entry, title);
    } else {
      calibTemplate.SetEntry(entry.strKey, entry.strCalFile, TitleOf(entry));
    }
  }
  calibTemplate.WriteTemplateFile();  // a failed write is ignored
}

void ChannelCalibration::InitDevices() {
  for (DATASETTINGS_T& entry : m_settings.m_aryDataSettings) {
    if (CanLoad(entry)) Load(entry);
  }
}

void ChannelCalibration::OnCalibrationChanged(std::int64_t slot) {
  std::vector<DATASETTINGS_T>& entries = m_settings.m_aryDataSettings;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].nKind != slot) continue;
    // The merge can replace strCalFile, so it comes before both the CanLoad test and the load that
    // use it.
    ReadCalibrationTemplate();
    if (!CanLoad(entries[i])) continue;
    Load(entries[i]);
    UpdateChannelLabels();
  }
}

// The device is not reloaded here: a calibration file changed by this merge reaches it only at its
// next load.
void ChannelCalibration::OnCalibrationReset(std::int64_t slot) {
  std::vector<DATASETTINGS_T>& entries = m_settings.m_aryDataSettings;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].nKind != slot) continue;
    ReadCalibrationTemplate();
    UpdateChannelLabels();
  }
}

bool ChannelCalibration::OnGaugeNotify(std::uint64_t code, std::int64_t slot) {
  // The names cross over: a changed device runs OnCalibrationChanged, a changed calibration runs
  // OnCalibrationReset. A known code returns true even if no entry has that slot.
  if (code == korvane::GN_DEVICE_CHANGED) {
    OnCalibrationChanged(slot);
  } else if (code == korvane::GN_CALIBRATION_CHANGED) {
    OnCalibrationReset(slot);
  } else {
    return false;
  }
  return true;
}

void ChannelCalibration::UpdateChannelLabels() {
  // The callback is optional, and calling an empty std::function would throw.
  if (m_updateChannelLabels) m_updateChannelLabels();
}

}  // namespace scrivo
