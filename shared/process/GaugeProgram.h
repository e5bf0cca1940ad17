#pragma once
// What a small gauge program (the flow meter, the temperature display, the
// pressure program) does before and around its window: one copy per instance
// (the process-map slot and a lock named after the application), the suite's
// folders, its entry in the calibration template and the notices to the logger.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/process/SingleInstance.h"
#include "shared/blocks/CSharedProcessIDMap.h"

namespace korvane {
inline namespace process {

// The first parameter that starts (after one leading "/" or "-") with a
// decimal digit and reads as an integer above 0 is the instance number
// ("2", "/2"); the others are left to Qt.
int ParseInstanceNumber(const std::vector<std::string>& arguments, int fallback = 1);
// "Rivulon", then "Rivulon2" ... from the second instance on.
std::string InstanceApplicationName(const std::string& program, int instance);
// "C:\Vessikon\Korvane\Calibration\<folder>\<application name><extension>".
std::string InstanceFilePath(const std::string& folder, const std::string& program, int instance,
                             const std::string& extension);

class GaugeProgram {
 public:
  // `slotHolder`, when not empty, is the executable name a process found in
  // the slot must begin with (without regard to case) to count as a running
  // copy; a live process of another name is a leftover and the slot is taken.
  GaugeProgram(std::string applicationName, int slot, std::string slotHolder = {});
  ~GaugeProgram();

  // Takes the slot, as one locked step of the map; false when another running
  // copy holds it (the new copy then ends without a word).
  bool ClaimSlot();
  // Clears the slot when it still holds this process.
  void ReleaseSlot();

  // "C:\Vessikon", "C:\Vessikon\Korvane", "C:\Vessikon\Korvane\Calibration".
  static void CreateSuiteFolders();
  // The template's calibration file for this program; without an entry, or
  // with an empty path, `defaultPath`, registered with an empty title.
  std::string RegisterCalibrationPath(const std::string& defaultPath) const;
  // Sets the entry (application name, path, title) when the template reads
  // and writes the template in any case.
  void RegisterTitle(const std::string& calibrationPath, const std::string& title) const;

  // The notices, with the slot as value.
  void PostGaugeOpened() const;
  void PostGaugeClosed() const;
  void PostDeviceChanged() const;
  void PostCalibrationChanged() const;
  void PostResetValue() const;

  const std::string& ApplicationName() const { return m_strApplicationName; }
  int Slot() const { return m_nSlot; }

 private:
  bool HolderRuns(std::uint32_t processId) const;

  std::string m_strApplicationName;
  int m_nSlot;
  std::string m_strSlotHolder;
  std::uint32_t m_processId;
  std::unique_ptr<platform::SingleInstance> m_pLock;
  std::unique_ptr<CSharedProcessIDMap> m_pMap;
};

}  // namespace process
}  // namespace korvane
