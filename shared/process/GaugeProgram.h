#pragma once
// What a small gauge program (the flow meter, the temperature display, the
// pressure program) does before and around its window: one copy per instance
// (the process-map slot and a lock named after the application), the suite's
// folders, its entry in the calibration template and the notices to the logger.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/process/SingleInstance.h"
#include "shared/blocks/CSharedProcessIDMap.h"
#include "shared/process/ProgramCopies.h"

namespace korvane {
inline namespace process {

class GaugeProgram {
 public:
  // A process found in the copy's slot counts as a running copy only when its
  // executable name begins with the copy's program name (without regard to case);
  // a live process of another name is a leftover and the slot is taken.
  explicit GaugeProgram(ProgramCopy copy);
  ~GaugeProgram();

  // Takes the slot, as one locked step of the map; false when another running
  // copy holds it (the new copy then ends without a word).
  bool ClaimSlot();
  // Clears the slot when it still holds this process.
  void ReleaseSlot();

  // "C:\Vessikon", "C:\Vessikon\Korvane", "C:\Vessikon\Korvane\Calibration".
  static void CreateSuiteFolders();
  // The template's calibration file for this program; without an entry, or
  // with an empty path, the copy's default path, registered with an empty title.
  std::string RegisterCalibrationPath() const;
  // Sets the entry (application name, path, title) when the template reads
  // and writes the template in any case.
  void RegisterTitle(const std::string& calibrationPath, const std::string& title) const;

  // The notices, with the slot as value.
  void PostGaugeOpened() const;
  void PostGaugeClosed() const;
  void PostDeviceChanged() const;
  void PostCalibrationChanged() const;
  void PostResetValue() const;

  const ProgramCopy& Copy() const { return m_copy; }
  const std::string& ApplicationName() const { return m_copy.applicationName; }
  int Slot() const { return m_copy.slot; }

 private:
  bool HolderRuns(std::uint32_t processId) const;

  ProgramCopy m_copy;
  std::uint32_t m_processId;
  std::unique_ptr<platform::SingleInstance> m_pLock;
  std::unique_ptr<CSharedProcessIDMap> m_pMap;
};

}  // namespace process
}  // namespace korvane
