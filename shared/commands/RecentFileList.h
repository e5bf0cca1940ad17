#pragma once
// The recent-file list: at most `size` stored paths, newest first, kept in
// the settings store as the values "File1" ... under the key given (the
// program's key and "Recent File List"). Paths compare without regard to
// case, as Windows paths do.

#include <string>
#include <vector>

#include "platform/registry/RegistryStore.h"

namespace korvane {
inline namespace commands {

class RecentFileList {
 public:
  static constexpr int kDefaultSize = 8;

  // `key`: the full key path below `root`, e.g. "Software\\...\\Recent File List".
  explicit RecentFileList(std::string key, int size = kDefaultSize,
                          platform::RegKey root = platform::HKEY_CURRENT_USER);

  // Reads the entries kept in the store (missing and empty values skipped).
  void ReadList();
  // Writes the entries and deletes the values past them.
  bool WriteList() const;

  // `path` heads the list (moved up when listed, the last entry dropped when
  // full). Add and Remove write the list at once, so a crash loses nothing.
  void Add(const std::string& path);
  void Remove(int index);

  int GetMaxSize() const { return m_nSize; }
  int GetSize() const { return static_cast<int>(m_entries.size()); }
  const std::string& operator[](int index) const { return m_entries.at(static_cast<std::size_t>(index)); }
  const std::vector<std::string>& Entries() const { return m_entries; }

 private:
  std::string m_strKey;
  int m_nSize;
  platform::RegKey m_hRoot;
  std::vector<std::string> m_entries;
};

}  // namespace commands
}  // namespace korvane
