#pragma once
// The logger's hands on the suite's processes: starting a program from the
// install folder, asking whether a process id still belongs to a program
// (ids are reused on Linux, so an id alone proves nothing), and closing a
// program by posting WM_CLOSE to its windows and, when the logger may,
// ending it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace scrivo {

class SuiteProcesses {
 public:
  struct Timing {
    int closeRounds = 10;
    std::chrono::milliseconds closeRound{100};
    std::chrono::milliseconds afterTerminate{200};
  };

  // Programs are looked for in `installFolder` (by default the logger's own folder).
  explicit SuiteProcesses(std::filesystem::path installFolder);
  SuiteProcesses();

  // Starts the program with the argument as its one parameter (none when
  // empty). nullopt when it is missing or cannot start; a missing program is
  // logged (category korvane.programs) with the folder it was looked for in.
  std::optional<std::uint32_t> Start(const std::string& executable, const std::string& argument) const;

  // A fresh snapshot lists the id.
  bool IsListed(std::uint32_t processId) const;
  // Listed, and its executable is `executable` (compared as the suite compares names).
  bool IsProgram(std::uint32_t processId, const std::string& executable) const;
  // Some running process of this suite (one that listens for notices in our
  // runtime folder) matches one of `names`.
  bool AnyRunning(std::span<const char* const> names) const;

  // Up to closeRounds rounds of WM_CLOSE to every window of the process while
  // it shows one; then, when `mayEnd` and the id is still `executable`, the
  // process is ended. True when it is gone.
  bool Close(std::uint32_t processId, const std::string& executable, bool mayEnd) const;

  void SetTiming(const Timing& timing) { m_timing = timing; }
  const std::filesystem::path& InstallFolder() const { return m_installFolder; }

 private:
  std::filesystem::path m_installFolder;
  Timing m_timing;
};

// The first window the process lists; nullopt when it lists none.
std::optional<std::uint32_t> FindProcessTopWindow(std::uint32_t processId);
// WM_CLOSE to every top-level window of the process.
bool PostCloseToProcessWindows(std::uint32_t processId);

}  // namespace scrivo
