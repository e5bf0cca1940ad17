#pragma once
// What every gauge program that runs one copy per instance number does before
// and around its window (the temperature display, the pressure program): the
// instance number from the command line, the names and files that carry it,
// the process-map slot held for the life of the window (with a lock named
// after the application, so two copies of one instance never race), the
// suite's folders, the program's entry in the calibration template and the
// notices to the logger.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/SingleInstance.h"
#include "shared/blocks/CSharedProcessIDMap.h"
#include "shared/process/CEnumProcess.h"

namespace korvane {
inline namespace process {

enum class InstanceArgumentForm {
  DigitFirst,     // "3"; "/3" is left to Qt
  SwitchAllowed,  // "3", "/3" and "-3"
};

// The first parameter that starts with a decimal digit (after a leading "/"
// or "-" where the form allows one) and reads as an integer above 0 is the
// instance number; the others are left to Qt.
int ParseInstanceArgument(const std::vector<std::string>& arguments, InstanceArgumentForm form,
                          int fallback = 1);

class GaugeProgramInstance {
 public:
  // `slot` is the program's GaugeSlot for this instance number.
  GaugeProgramInstance(std::string programName, int number, int slot);

  int Number() const { return m_nInstance; }
  int Slot() const { return m_nSlot; }
  // The program name, with the instance number from the second instance on ("Baromix3").
  std::string ApplicationName() const;
  // "C:\Vessikon\Korvane\Calibration\<program>\<application name><extension>".
  std::string FilePath(std::string_view extension) const;

 private:
  std::string m_strProgram;
  int m_nInstance;
  int m_nSlot;
};

class GaugeProgramStartup {
 public:
  // Tells whether the process id found in the slot is a running copy that
  // keeps this one from starting.
  using HolderCheck = std::function<bool(std::uint32_t processId)>;

  GaugeProgramStartup(GaugeProgramInstance instance, HolderCheck isLiveHolder);
  ~GaugeProgramStartup();
  GaugeProgramStartup(const GaugeProgramStartup&) = delete;
  GaugeProgramStartup& operator=(const GaugeProgramStartup&) = delete;

  // Takes the instance's slot (check and write under one hold of the map's
  // mutex); false when another running copy holds it.
  bool ClaimSlot();
  // Clears the slot when it still holds this process.
  void ReleaseSlot();

  // "C:\Vessikon", "C:\Vessikon\Korvane", "C:\Vessikon\Korvane\Calibration".
  static void CreateSuiteFolders();
  // The template's non-empty calibration path for the application name;
  // without one `defaultPath`, registered with an empty title.
  std::string RegisterCalibrationPath(const std::string& defaultPath) const;
  // Sets the entry when the template reads, and writes the template in any case.
  void RegisterTitle(const std::string& calibrationPath, const std::string& title) const;

  // The notices to the logger, with the slot as value.
  void PostGaugeOpened() const;
  void PostGaugeClosed() const;
  void PostDeviceChanged() const;
  void PostCalibrationChanged() const;

  const GaugeProgramInstance& Instance() const { return m_instance; }
  std::uint32_t ProcessId() const { return m_processId; }

 private:
  GaugeProgramInstance m_instance;
  HolderCheck m_isLiveHolder;
  std::uint32_t m_processId;
  std::unique_ptr<platform::SingleInstance> m_pLock;
  std::unique_ptr<CSharedProcessIDMap> m_pMap;
};

// Any running process.
bool IsRunningProcess(std::uint32_t processId);
// A running process whose executable is `program` (case ignored): a slot left
// by a crashed copy whose id the kernel gave to another program is free.
GaugeProgramStartup::HolderCheck IsRunningProgram(std::string program);

// Where a failed logger start is reported from (the system error box names
// the source file and the line).
struct LoggerStartSource {
  const char* file;
  int snapshotLine;
  int launchLine;
};
// Starts "Scrivo.exe", else "Murvale.exe", unless a process of either name
// runs; a start that fails both ways is reported. `launch` starts a program
// named as the suite names it and tells whether it started.
using ProgramLauncher = std::function<bool(std::string_view program)>;
void StartLoggerIfNeeded(CEnumProcess& processes, const ProgramLauncher& launch,
                         const LoggerStartSource& source);
// Starts the sibling executable of that name.
bool LaunchSuiteProgram(std::string_view program);

}  // namespace process
}  // namespace korvane
