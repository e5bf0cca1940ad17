#include "shared/process/CEnumProcess.h"

#include <algorithm>
#include <cctype>

namespace korvane {
inline namespace process {
namespace {

std::string folded(const std::string& text, std::size_t count) {
  std::string out = text.substr(0, std::min(count, text.size()));
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string listedName(const std::string& executable) {
  if (executable.empty()) {
    return executable;
  }
  if (executable.size() > 4 && folded(executable.substr(executable.size() - 4), 4) == ".exe") {
    return executable;
  }
  return executable + ".exe";
}

}  // namespace

CEnumProcess::CEnumProcess(ProcessSource source) : m_source(std::move(source)) {}

bool CEnumProcess::Snapshot() {
  std::optional<std::vector<platform::ProcessEntry>> processes = m_source();
  if (!processes) {
    return false;
  }
  m_aryNames.clear();
  m_aryIds.clear();
  for (const platform::ProcessEntry& process : *processes) {
    m_aryNames.push_back(listedName(process.name));
    m_aryIds.push_back(static_cast<std::uint32_t>(process.pid));
  }
  return true;
}

bool CEnumProcess::HasProcessId(std::uint32_t processId) const {
  return std::find(m_aryIds.begin(), m_aryIds.end(), processId) != m_aryIds.end();
}

bool CEnumProcess::NamesMatch(const std::string& listed, const std::string& name) {
  // Equal in the first six characters, as a bounded case-insensitive compare:
  // a string that ends earlier must end at the same place in the other. A
  // process whose executable cannot be read has no name and matches nothing.
  return !listed.empty() && folded(listed, 6) == folded(name, 6);
}

bool CEnumProcess::HasProcessName(const std::string& name) const {
  std::uint32_t unused = 0;
  return FindProcessByName(name, unused);
}

bool CEnumProcess::FindProcessByName(const std::string& name, std::uint32_t& processId) const {
  for (std::size_t i = 0; i < m_aryNames.size(); ++i) {
    if (NamesMatch(m_aryNames[i], name)) {
      processId = m_aryIds[i];
      return true;
    }
  }
  return false;
}

std::string CEnumProcess::GetProcessName(std::uint32_t processId) const {
  for (std::size_t i = 0; i < m_aryIds.size(); ++i) {
    if (m_aryIds[i] == processId) {
      return m_aryNames[i];
    }
  }
  return {};
}

}  // namespace process
}  // namespace korvane
