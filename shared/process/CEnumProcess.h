#pragma once
// A snapshot of this user's running processes (another user's logger or
// gauge programs are none of ours): executable names and process ids in two
// parallel lists. Names are listed as "Name.exe" (an executable "Heftor" is
// listed as "Heftor.exe") so that the suite's comparisons with "Name.exe"
// literals hold on Linux.

#include "platform/process/ProcessList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane {
inline namespace process {

class CEnumProcess {
 public:
  using ProcessSource = std::function<std::optional<std::vector<platform::ProcessEntry>>()>;

  // Reads the user's process list; another source can stand in for it.
  explicit CEnumProcess(ProcessSource source = platform::listOwnProcesses);

  // Empties and refills both lists; false, with the lists unchanged, when no
  // snapshot can be taken.
  bool Snapshot();
  bool HasProcessId(std::uint32_t processId) const;
  // A listed name matches when both are equal in their first six characters,
  // without regard to case (a name shorter than six characters matches whole).
  bool HasProcessName(const std::string& name) const;
  bool FindProcessByName(const std::string& name, std::uint32_t& processId) const;
  std::string GetProcessName(std::uint32_t processId) const;

  const std::vector<std::string>& Names() const { return m_aryNames; }
  const std::vector<std::uint32_t>& Ids() const { return m_aryIds; }

  static bool NamesMatch(const std::string& listed, const std::string& name);

 private:
  ProcessSource m_source;
  std::vector<std::string> m_aryNames;
  std::vector<std::uint32_t> m_aryIds;
};

}  // namespace process
}  // namespace korvane
