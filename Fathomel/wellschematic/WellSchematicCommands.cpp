/*
 * Ties the session's schematic path to the file and registry work of WellItemList. Each command
 * makes its own list and so starts from the registry's current items.
 */
#include "Fathomel/wellschematic/WellSchematicCommands.h"

#include "Fathomel/wellschematic/WellItemList.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"

namespace fathomel {

bool OpenWellSchematic(const std::string& path, DocumentSession& session, const std::string& settingsKey) {
  WellItemList list(settingsKey);
  // After a short file this local list holds partial records, but they were not saved, so the
  // registry keeps its old list.
  if (!list.ReadFromFile(path)) {
    platform::messageBox(kWellSchematicReadFailed);
    return false;
  }
  session.m_strWellSchematicPath = path;
  return true;
}

bool SaveWellSchematic(const std::string& path, DocumentSession& session, const std::string& settingsKey) {
  if (!WellItemList(settingsKey).WriteToFile(path)) return false;
  session.m_strWellSchematicPath = path;
  return true;
}

bool WellSchematicModifiedAtStart(const DocumentSession& session, const std::string& settingsKey) {
  const std::string& path = session.m_strWellSchematicPath;
  // Without this test a path naming no file would fail the comparison and count as modified.
  const bool namesFile = !platform::storedFileName(path).empty();
  return namesFile && !WellItemList(settingsKey).CompareWithFile(path);
}

}  // namespace fathomel
