/*
 * Holds the recent paths in memory and mirrors them to numbered registry values. ReadList fills
 * the memory copy; Add and Remove change it and then rewrite the values through WriteList. A
 * failed write leaves the change in memory.
 */
#include "shared/commands/RecentFileList.h"

#include <algorithm>
#include <cctype>

namespace korvane {
inline namespace commands {

namespace {

// Index 0 is stored as "File1".
std::string EntryName(int index) { return "File" + std::to_string(index + 1); }

bool SamePath(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Closes the key when it goes out of scope.
struct OpenKey {
  platform::RegKey key;
  ~OpenKey() { platform::regCloseKey(key); }
};

}  // namespace

// A size below 1 becomes 1, so the list has room for at least one path.
RecentFileList::RecentFileList(std::string key, int size, platform::RegKey root)
    : m_strKey(std::move(key)), m_nSize(std::max(size, 1)), m_hRoot(root) {}

void RecentFileList::ReadList() {
  m_entries.clear();
  OpenKey key{};
  if (platform::regOpenKey(m_hRoot, m_strKey, platform::KEY_READ, &key.key) != 0) return;
  for (int k = 0; k < m_nSize; ++k) {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    // Gaps close up: with only File1 and File3 stored, they become entries 0 and 1.
    if (platform::regQueryValue(key.key, EntryName(k), &type, &data) != 0) continue;
    std::string path(data.begin(), data.end());
    // Cuts at the terminator; without one, find gives npos and the whole text stays.
    path = path.substr(0, path.find('\0'));
    if (!path.empty()) m_entries.push_back(path);
  }
}

bool RecentFileList::WriteList() const {
  OpenKey key{};
  if (platform::regCreateKey(m_hRoot, m_strKey, platform::KEY_ALL_ACCESS, &key.key) != 0) return false;
  bool written = true;
  for (int k = 0; k < m_nSize; ++k) {
    if (k < GetSize()) {
      // Stored with its terminator, as Windows keeps a string value.
      const std::string& path = m_entries[static_cast<std::size_t>(k)];
      written &=
          platform::regSetValue(key.key, EntryName(k), platform::REG_SZ, path.c_str(), path.size() + 1) == 0;
    } else {
      // The value may not exist, so a failed delete does not count against the result.
      platform::regDeleteValue(key.key, EntryName(k));
    }
  }
  return written;
}

void RecentFileList::Add(const std::string& path) {
  if (path.empty()) return;
  const auto listed = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&path](const std::string& entry) { return SamePath(entry, path); });
  // Erasing before inserting avoids duplicates: adding "b" to A, B, C gives b, A, C. The path must
  // not refer to an entry of this list, which the erase would move or destroy.
  if (listed != m_entries.end()) m_entries.erase(listed);
  m_entries.insert(m_entries.begin(), path);
  if (GetSize() > m_nSize) m_entries.resize(static_cast<std::size_t>(m_nSize));
  WriteList();
}

void RecentFileList::Remove(int index) {
  if (index < 0 || index >= GetSize()) return;
  m_entries.erase(m_entries.begin() + index);
  WriteList();
}

}  // namespace commands
}  // namespace korvane
