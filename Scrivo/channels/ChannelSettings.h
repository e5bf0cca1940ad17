#pragma once
// The logger's channel list for its data type: the entries the main dialog
// shows, computes, graphs and records, with the device of each computed
// channel. The main dialog owns one and calls it on its user-interface
// thread only; the list is built before the sample threads start and its
// devices are deleted after they have stopped, so the list has no lock.
//
// The data type is fixed for a run; a new choice is kept for the next start.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scrivo/channels/DATASETTINGS_T.h"
#include "Scrivo/channels/UnitSelections.h"

namespace scrivo {

class ChannelSettings {
 public:
  // A new, unloaded device for a kind with a device class (the logger's
  // devices by default; tests pass their own).
  using DeviceFactory = std::function<std::unique_ptr<ODevice>(int kind)>;
  using EventLog = std::function<void(const std::string&)>;

  static constexpr const char* kRestartText =
      "You need to restart the Korvane Program for the changes to take effect.";
  static constexpr const char* kTypeChangedEvent =
      "Korvane type has changed and will be updated the next time the program runs.";

  explicit ChannelSettings(EventLog logEvent = {}, DeviceFactory createDevice = {});
  ~ChannelSettings();  // closes and deletes the devices still held
  ChannelSettings(const ChannelSettings&) = delete;
  ChannelSettings& operator=(const ChannelSettings&) = delete;

  // Empties the list (closing and deleting its devices) and fills it with the
  // list of the current data type, with new devices that read nothing yet.
  void BuildDevices();
  // Closes and deletes every device in list order and clears the entries'
  // pointers; the entries stay.
  void DeleteDevices();

  int GetDataType() const { return m_nDataType; }
  // The settings file's data type (before BuildDevices); also the next start's.
  void SetDataType(int dataType);
  int GetNextDataType() const { return m_nNextDataType; }
  // The Data Type Select dialog's OK: another type than the running one is
  // kept for the next start, with the restart box and the event line.
  // False (nothing done) for the running type.
  bool ChooseNextDataType(int selection);

  UnitSelections m_units;
  std::vector<DATASETTINGS_T> m_aryDataSettings;

 private:
  void AppendRows(DATASETTINGS_T& working);
  void LogEvent(const std::string& text) const;

  EventLog m_logEvent;
  DeviceFactory m_createDevice;
  std::vector<std::unique_ptr<ODevice>> m_devices;
  int m_nDataType = 0;
  int m_nNextDataType = 0;
};

}  // namespace scrivo
