#include "Scrivo/channels/ChannelSettings.h"

#include <algorithm>
#include <cstdio>

#include "Scrivo/channels/ChannelDevices.h"
#include "Scrivo/devices/ODevice.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/records/DataTypeLayout.h"

namespace scrivo {
namespace {

// The values of a new entry (Date's, before its kind is set).
DATASETTINGS_T BlankEntry() { return DATASETTINGS_T{}; }

void SetGaugeFlags(DATASETTINGS_T& entry) {
  const bool speed = entry.nKind == kKindSpeed;
  const bool rate = entry.nKind == kKindRate || entry.nKind == kKindRate2;
  entry.bHasGauge = speed || rate ? 0 : 1;
  entry.bGaugeOpen = speed ? 0 : 1;
}

}  // namespace

ChannelSettings::ChannelSettings(EventLog logEvent, DeviceFactory createDevice)
    : m_logEvent(std::move(logEvent)), m_createDevice(std::move(createDevice)) {
  if (!m_createDevice) {
    m_createDevice = [this](int kind) { return CreateChannelDevice(kind, m_logEvent); };
  }
}

ChannelSettings::~ChannelSettings() { DeleteDevices(); }

void ChannelSettings::SetDataType(int dataType) {
  m_nDataType = dataType;
  m_nNextDataType = dataType;
}

bool ChannelSettings::ChooseNextDataType(int selection) {
  // The last choice counts at close, so choosing the running type again undoes
  // an earlier change without a message.
  if (selection < 0 || selection >= korvane::kDataTypeCount) return false;
  m_nNextDataType = selection;
  if (selection == m_nDataType) return false;
  platform::messageBox(kRestartText, platform::mb::OK | platform::mb::ICONINFORMATION);
  LogEvent(kTypeChangedEvent);
  return true;
}

void ChannelSettings::BuildDevices() {
  DeleteDevices();
  m_aryDataSettings.clear();

  DATASETTINGS_T working = BlankEntry();
  m_aryDataSettings.push_back(working);
  working.nKind = kKindTime;
  m_aryDataSettings.push_back(working);
  working.bGraph = 1;
  AppendRows(working);

  if (korvane::NormaliseDataType(m_nDataType) == kRegular) {
    char line[64];
    std::snprintf(line, sizeof line, "m_aryDataSettings size: %d",
                  static_cast<int>(m_aryDataSettings.size()));
    LogEvent(line);
  }
}

// Each row starts from the working entry as the row before left it, so a
// rate channel keeps the key and calibration file of its volume channel.
void ChannelSettings::AppendRows(DATASETTINGS_T& working) {
  int slot = 0;
  for (const ChannelRow& row : ChannelRowsOf(m_nDataType)) {
    working.nKind = row.nKind;
    working.nUnit = m_units.SelectionFor(row.nKind);
    working.nSlot = slot++;
    SetGaugeFlags(working);
    working.pDevice = nullptr;
    if (DeviceClassOf(row.nKind) != DeviceClass::None) {
      working.bEnabled = 1;
      korvane::GetDefaultCalibration(row.nKind, working.strKey, working.strCalFile);
      m_devices.push_back(m_createDevice(row.nKind));
      working.pDevice = m_devices.back().get();
    } else if (VolumeKindOfRate(row.nKind) >= 0) {
      working.bEnabled = 1;
    }
    working.crColour = row.crColour;
    working.strLabel = ChannelKindName(row.nKind);
    m_aryDataSettings.push_back(working);
  }
}

void ChannelSettings::DeleteDevices() {
  for (DATASETTINGS_T& entry : m_aryDataSettings) {
    if (entry.pDevice == nullptr) continue;
    entry.pDevice->Close();
    std::erase_if(m_devices,
                  [&](const std::unique_ptr<ODevice>& owned) { return owned.get() == entry.pDevice; });
    entry.pDevice = nullptr;
  }
  // Devices no entry names any more (a settings file rewrote an entry) go as well.
  for (std::unique_ptr<ODevice>& device : m_devices) device->Close();
  m_devices.clear();
}

void ChannelSettings::LogEvent(const std::string& text) const {
  if (m_logEvent) m_logEvent(text);
}

}  // namespace scrivo
