/*
 * Maps one block of command ids onto the recent-file list, where an id's distance from the first
 * is its index. The list is read on each update, so the menu follows it.
 */
#include "shared/commands/RecentFileCommands.h"

#include "platform/text/Windows1252.h"
#include "shared/commands/CommandIds.h"

namespace korvane {
inline namespace commands {

RecentFileCommands::RecentFileCommands(RecentFileList& list, Opener open, PathText text)
    : m_list(list), m_open(std::move(open)), m_text(std::move(text)) {
  // The range is fixed here from the list's maximum: with 8 entries it runs from 0xE110 to 0xE117.
  MapRange(
      kCmdFileMruFirst, kCmdFileMruFirst + m_list.GetMaxSize() - 1, [this](int id) { OpenEntry(id); },
      [this](CommandUpdate& update) { UpdateEntry(update); });
}

std::vector<int> RecentFileCommands::Ids() const {
  std::vector<int> ids;
  ids.reserve(static_cast<std::size_t>(m_list.GetMaxSize()));
  for (int k = 0; k < m_list.GetMaxSize(); ++k) ids.push_back(kCmdFileMruFirst + k);
  return ids;
}

void RecentFileCommands::UpdateEntry(CommandUpdate& update) const {
  const int index = update.id - kCmdFileMruFirst;
  if (index < m_list.GetSize()) {
    // A "&" in the path is shown, not taken as the key mark.
    QString path = m_text ? m_text(m_list[index]) : platform::fromWindows1252(m_list[index]);
    path.replace('&', "&&");
    update.SetText(QString("&%1 %2").arg(index + 1).arg(path));
    return;
  }
  // CommandTarget::Update has already enabled the command, so an empty place must be switched off.
  update.Enable(false);
  update.Show(index == 0);
  if (index == 0) update.SetText("Recent File");
}

void RecentFileCommands::OpenEntry(int id) {
  const int index = id - kCmdFileMruFirst;
  if (index >= m_list.GetSize()) return;
  // A copy, because opening may add the path to the list and move its entries.
  const std::string path = m_list[index];
  if (!m_open(path)) m_list.Remove(index);
}

}  // namespace commands
}  // namespace korvane
