#pragma once
// What the weight program does before and around its gauge window: the
// instance from the command line, the process-map slot (4, or 18 for any
// instance above 1) taken and given back, the notices to the logger, the
// suite's folders and the calibration and gauge paths. The window (ui/) runs
// between ClaimSlot and ReleaseSlot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Weight/HeftorFiles.h"
#include "shared/blocks/CSharedProcessIDMap.h"

namespace heftor {

class CWeightCommandLineInfo {
 public:
  // One parameter: sets `instance` when its text (a flag's without the "/"
  // or "-") begins with a decimal digit and reads as a number above 0.
  static bool ParseParam(const std::string& parameter, int& instance);
  // Every parameter, flag ("/2", "-2") or not, whose first character is a
  // decimal digit and whose value is above 0 sets the instance; the last
  // such parameter wins, the others are left alone.
  static int ParseInstance(const std::vector<std::string>& arguments);
};

class CHeftorApp {
 public:
  explicit CHeftorApp(int instance = 1);
  ~CHeftorApp();
  CHeftorApp(const CHeftorApp&) = delete;
  CHeftorApp& operator=(const CHeftorApp&) = delete;

  // Takes the slot in one locked step of the map; false when the slot holds
  // a live weight program (this copy then ends without a word). An id of a
  // process that ended, or that is no weight program, is taken over.
  bool ClaimSlot();
  // Clears the slot when it still holds this process; once.
  void ReleaseSlot();

  // The calibration path from the template's entry for this program, else
  // the default piece; the gauge path is always the default piece.
  void ResolvePaths();

  void PostGaugeOpened() const;
  void PostGaugeClosed() const;
  void PostDeviceChanged() const;
  void PostCalibrationChanged() const;

  int Instance() const { return m_files.Copy().instance; }
  int Slot() const { return m_files.Copy().slot; }
  const std::string& ApplicationName() const { return m_files.ApplicationName(); }
  std::string SettingsKey() const { return m_files.SettingsKey(); }
  HeftorFiles& Files() { return m_files; }
  const HeftorFiles& Files() const { return m_files; }
  // The stored path of the calibration file, completed by the lookup.
  std::string GetCalibrationPath();

 private:
  std::uint32_t m_processId;
  HeftorFiles m_files;
  std::unique_ptr<korvane::CSharedProcessIDMap> m_pMap;
};

// True when `processId` runs and is a weight program ("Heftor.exe").
bool IsRunningWeightProgram(std::uint32_t processId);

}  // namespace heftor
