#pragma once
// The recent-file entries of the File menu as commands (kCmdFileMruFirst
// onwards, usually answered by the application): entry N reads "&N <path>";
// with an empty list the first reads "Recent File", disabled, and the
// others are hidden. An entry whose file no longer opens leaves the list.

#include <QString>
#include <functional>
#include <string>

#include "shared/commands/CommandTarget.h"
#include "shared/commands/RecentFileList.h"

namespace korvane {
inline namespace commands {

class RecentFileCommands : public CommandTarget {
 public:
  // Opens the file; false when it cannot.
  using Opener = std::function<bool(const std::string& path)>;
  // How an entry reads: Windows-1252 text unless the program holds its paths otherwise.
  using PathText = std::function<QString(const std::string& path)>;

  RecentFileCommands(RecentFileList& list, Opener open, PathText text = {});

  // The command ids of the entries, for the menu.
  std::vector<int> Ids() const;

 private:
  void UpdateEntry(CommandUpdate& update) const;
  void OpenEntry(int id);

  RecentFileList& m_list;
  Opener m_open;
  PathText m_text;
};

}  // namespace commands
}  // namespace korvane
